#pragma once
// TTexte: an immutable text in one machine word, for the fields of the catalogue's entries and the tree's
// nodes, of which there are hundreds of thousands. Up to 6 bytes are held in the word itself; longer texts
// are shared blocks counted by reference, so copying a text (an entry's category into the next entry, a
// designation into its tree node) copies a word. Texts read in bulk go into shared pages of the
// reader's arena (TArene): no allocation and no allocator overhead per text.
// Reads like a const std::string: size, data, c_str, comparisons, conversion to std::string and
// std::string_view.
#include <bit>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

static_assert(std::endian::native == std::endian::little,
              "TTexte keeps short texts in the low bytes of its word");

class TTexte {
public:
    using size_type = size_t;
    using value_type = char;
    using const_iterator = const char*;
    static constexpr size_t npos = std::string_view::npos;

    TTexte() noexcept = default;
    TTexte(std::string_view s) { Prend(s); }
    TTexte(const std::string& s) : TTexte(std::string_view(s)) {}
    TTexte(const char* s) : TTexte(std::string_view(s)) {}
    TTexte(const TTexte& o) noexcept : mot_(o.mot_) { Retient(); }
    TTexte(TTexte&& o) noexcept : mot_(o.mot_) { o.mot_ = 0; }
    ~TTexte() { Lache(); }

    TTexte& operator=(const TTexte& o) noexcept {
        TTexte copie(o);
        Echange(copie);
        return *this;
    }
    TTexte& operator=(TTexte&& o) noexcept {
        TTexte pris(std::move(o));
        Echange(pris);
        return *this;
    }
    TTexte& operator=(std::string_view s) { return *this = TTexte(s); }
    TTexte& operator=(const std::string& s) { return *this = TTexte(s); }
    TTexte& operator=(const char* s) { return *this = TTexte(s); }
    TTexte& operator+=(std::string_view s) { return *this = std::string(vue()) + std::string(s); }
    TTexte& operator+=(char c) { return *this += std::string_view(&c, 1); }

    // A copy of s placed in the calling thread's arena while one is open (else as the constructor does).
    static TTexte DansArene(std::string_view s);
    // The same, but equal texts placed while the arena is open share one copy (texts that repeat, such
    // as category paths).
    static TTexte Partage(std::string_view s);

    size_t size() const noexcept {
        if (mot_ == 0) return 0;
        if (Court()) return (mot_ >> 56) & 0x7f;
        return TailleBloc();
    }
    bool empty() const noexcept { return mot_ == 0; }
    // Always ends with a byte 0.
    const char* data() const noexcept {
        if (mot_ == 0) return "";
        if (Court()) return reinterpret_cast<const char*>(&mot_);
        return DonneesBloc();
    }
    const char* c_str() const noexcept { return data(); }
    const char* begin() const noexcept { return data(); }
    const char* end() const noexcept { return data() + size(); }
    char operator[](size_t i) const noexcept { return data()[i]; }
    char front() const noexcept { return data()[0]; }
    char back() const noexcept { return data()[size() - 1]; }

    std::string_view vue() const noexcept { return {data(), size()}; }
    operator std::string_view() const noexcept { return vue(); }
    operator std::string() const { return std::string(vue()); }

    size_t find(std::string_view s, size_t pos = 0) const noexcept { return vue().find(s, pos); }
    size_t find(char c, size_t pos = 0) const noexcept { return vue().find(c, pos); }
    size_t rfind(char c, size_t pos = npos) const noexcept { return vue().rfind(c, pos); }
    std::string substr(size_t pos, size_t n = npos) const { return std::string(vue().substr(pos, n)); }
    int compare(std::string_view s) const noexcept { return vue().compare(s); }

    void clear() noexcept {
        Lache();
        mot_ = 0;
    }

    friend bool operator==(const TTexte& a, const TTexte& b) noexcept {
        return a.mot_ == b.mot_ || a.vue() == b.vue();
    }
    friend std::strong_ordering operator<=>(const TTexte& a, const TTexte& b) noexcept {
        return a.vue() <=> b.vue();
    }
    // With anything that reads as a std::string_view (std::string, literals, views).
    template <class T>
    requires(std::is_convertible_v<const T&, std::string_view> && !std::is_same_v<T, TTexte>) friend bool
    operator==(const TTexte& a, const T& b) noexcept {
        return a.vue() == std::string_view(b);
    }
    template <class T>
    requires(std::is_convertible_v<const T&, std::string_view> &&
             !std::is_same_v<T, TTexte>) friend std::strong_ordering
    operator<=>(const TTexte& a, const T& b) noexcept {
        return a.vue() <=> std::string_view(b);
    }
    friend std::string operator+(const TTexte& a, std::string_view b) {
        std::string s;
        s.reserve(a.size() + b.size());
        s.append(a.vue()).append(b);
        return s;
    }
    friend std::string operator+(std::string_view a, const TTexte& b) {
        std::string s;
        s.reserve(a.size() + b.size());
        s.append(a).append(b.vue());
        return s;
    }
    friend std::string operator+(const TTexte& a, const TTexte& b) { return a + b.vue(); }
    friend std::string operator+(const TTexte& a, char c) { return a + std::string_view(&c, 1); }
    friend std::string operator+(const std::string& a, const TTexte& b) { return std::string_view(a) + b; }
    friend std::string operator+(const TTexte& a, const std::string& b) { return a + std::string_view(b); }
    friend std::string operator+(const char* a, const TTexte& b) { return std::string_view(a) + b; }
    friend std::string operator+(const TTexte& a, const char* b) { return a + std::string_view(b); }
    friend std::ostream& operator<<(std::ostream& o, const TTexte& t);

private:
    friend class TArene;
    static constexpr size_t MaxCourt = 6;
    // The word: 0 when empty; a short text (top byte 0x80 | size, bytes in the low ones, zeros after); or
    // the address of a block (top byte 0, lowest bit set when the block lies in an arena page).
    bool Court() const noexcept { return (mot_ >> 56) != 0; }
    bool EnPage() const noexcept { return (mot_ & 1) != 0; }
    size_t TailleBloc() const noexcept;
    const char* DonneesBloc() const noexcept;
    void Prend(std::string_view s);
    void Retient() const noexcept;
    void Lache() noexcept;
    void Echange(TTexte& o) noexcept { std::swap(mot_, o.mot_); }

    uint64_t mot_ = 0;
};

// While an arena is open on a thread, TTexte::DansArene packs the texts end to end in pages of its own;
// a page goes back to the system when the last text in it is gone. Arenas nest; the outermost one counts.
class TArene {
public:
    TArene();
    ~TArene();
    TArene(const TArene&) = delete;
    TArene& operator=(const TArene&) = delete;
};

template <> struct std::hash<TTexte> {
    size_t operator()(const TTexte& t) const noexcept { return std::hash<std::string_view>()(t.vue()); }
};
