// A catalogue line of any bytes: splitting and reading never fail badly, and what is read writes back to a
// line that reads to the same entry.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "inventory/FichierElements.h"
#include "runtime/Nombres.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool init = (FixeSepDecimal('.'), true);
    (void)init;
    const std::string_view ligne(reinterpret_cast<const char*>(data), size);

    const TChaines champs = Decoupe(ligne, '\t');
    std::string recolle;
    for (size_t i = 0; i < champs.size(); ++i)
        recolle += (i ? "\t" : "") + champs[i];
    if (recolle != ligne) std::abort();

    TElement e;
    if (!LitLigneElement(e, ligne)) return 0;
    const std::string ecrite = LigneElement(e);
    TElement relue;
    if (!LitLigneElement(relue, ecrite)) std::abort();
    if (LigneElement(relue) != ecrite) std::abort();
    return 0;
}
