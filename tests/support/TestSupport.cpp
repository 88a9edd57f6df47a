// Shared test helpers.
namespace {}
