#include "runtime/Texte.h"

#include "runtime/Memoire.h"

#include <sys/mman.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <ostream>
#include <unordered_map>
#include <vector>

namespace {

// A text of its own, counted by reference.
struct TBloc {
    std::atomic<uint32_t> refs;
    uint32_t taille;
    char octets[1];
};

// Arena pages are aligned on their size, so a text finds its page's counter from its own address. They
// are as large as the system's huge pages: touching fresh memory costs a fault per small page, and a
// catalogue's texts fill megabytes.
constexpr size_t TaillePage = size_t(1) << 21;
// Longer texts get a block of their own: a page holds many texts.
constexpr size_t MaxEnPage = 4096;
// Pages emptied are kept for the next reading, up to this many.
constexpr size_t PagesGardees = 2;

struct TPage {
    std::atomic<uint32_t> refs;
};

TPage* PageDe(uintptr_t adresse) {
    return reinterpret_cast<TPage*>(adresse & ~(uintptr_t(TaillePage) - 1));
}

std::mutex gardeMutex;
// Plain storage: texts of other static objects may be freed after this file's statics are gone.
void* pagesLibres[PagesGardees];
size_t nbPagesLibres = 0;

TPage* NouvellePage() {
    void* place = nullptr;
    {
        std::lock_guard<std::mutex> verrou(gardeMutex);
        if (nbPagesLibres > 0) place = pagesLibres[--nbPagesLibres];
    }
    if (!place) {
        // Twice the size mapped, then cut down to the aligned page inside.
        void* p = mmap(nullptr, 2 * TaillePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        uintptr_t debut = reinterpret_cast<uintptr_t>(p);
        uintptr_t aligne = (debut + TaillePage - 1) & ~(uintptr_t(TaillePage) - 1);
        if (aligne > debut) munmap(p, aligne - debut);
        uintptr_t fin = debut + 2 * TaillePage;
        if (fin > aligne + TaillePage)
            munmap(reinterpret_cast<void*>(aligne + TaillePage), fin - aligne - TaillePage);
        place = reinterpret_cast<void*>(aligne);
        ConseilleGrandesPages(place, TaillePage);
    }
    auto* page = new (place) TPage;
    page->refs.store(1, std::memory_order_relaxed); // the arena's own
    return page;
}

void LachePage(TPage* page) {
    if (page->refs.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    {
        std::lock_guard<std::mutex> verrou(gardeMutex);
        if (nbPagesLibres < PagesGardees) {
            pagesLibres[nbPagesLibres++] = page;
            return;
        }
    }
    munmap(page, TaillePage);
}

struct TEtatArene {
    int ouvertures = 0;
    TPage* page = nullptr;
    size_t occupe = 0;
    // Keyed by the shared text's own bytes, which stay where they are while it lives.
    std::unordered_map<std::string_view, TTexte> partages;
};
thread_local TEtatArene arene;

} // namespace

size_t TTexte::TailleBloc() const noexcept {
    if (EnPage()) {
        uint32_t t;
        std::memcpy(&t, reinterpret_cast<const void*>(mot_ & ~uint64_t(1)), sizeof t);
        return t;
    }
    return reinterpret_cast<const TBloc*>(mot_)->taille;
}

const char* TTexte::DonneesBloc() const noexcept {
    if (EnPage()) return reinterpret_cast<const char*>(mot_ & ~uint64_t(1)) + sizeof(uint32_t);
    return reinterpret_cast<const TBloc*>(mot_)->octets;
}

void TTexte::Prend(std::string_view s) {
    if (s.empty()) return;
    if (s.size() <= MaxCourt) {
        uint64_t m = 0;
        std::memcpy(&m, s.data(), s.size());
        mot_ = m | (uint64_t(0x80 | s.size()) << 56);
        return;
    }
    void* p = std::malloc(offsetof(TBloc, octets) + s.size() + 1);
    if (!p) throw std::bad_alloc();
    auto* b = static_cast<TBloc*>(p);
    new (&b->refs) std::atomic<uint32_t>(1);
    b->taille = static_cast<uint32_t>(s.size());
    std::memcpy(b->octets, s.data(), s.size());
    b->octets[s.size()] = '\0';
    mot_ = reinterpret_cast<uintptr_t>(b);
}

void TTexte::Retient() const noexcept {
    if (mot_ == 0 || Court()) return;
    if (EnPage())
        PageDe(mot_)->refs.fetch_add(1, std::memory_order_relaxed);
    else
        reinterpret_cast<TBloc*>(mot_)->refs.fetch_add(1, std::memory_order_relaxed);
}

void TTexte::Lache() noexcept {
    if (mot_ == 0 || Court()) return;
    if (EnPage()) {
        LachePage(PageDe(mot_));
        return;
    }
    auto* b = reinterpret_cast<TBloc*>(mot_);
    if (b->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) std::free(b);
}

TTexte TTexte::DansArene(std::string_view s) {
    if (arene.ouvertures == 0 || s.size() <= MaxCourt || s.size() > MaxEnPage) return TTexte(s);
    // Size, bytes, a byte 0; the next text starts on a 4-byte boundary.
    const size_t place = (sizeof(uint32_t) + s.size() + 1 + 3) & ~size_t(3);
    if (!arene.page || arene.occupe + place > TaillePage) {
        if (arene.page) LachePage(arene.page);
        arene.page = NouvellePage();
        arene.occupe = sizeof(TPage) < 4 ? 4 : (sizeof(TPage) + 3) & ~size_t(3);
    }
    char* p = reinterpret_cast<char*>(arene.page) + arene.occupe;
    arene.occupe += place;
    const uint32_t taille = static_cast<uint32_t>(s.size());
    std::memcpy(p, &taille, sizeof taille);
    std::memcpy(p + sizeof taille, s.data(), s.size());
    p[sizeof taille + s.size()] = '\0';
    arene.page->refs.fetch_add(1, std::memory_order_relaxed);
    TTexte t;
    t.mot_ = reinterpret_cast<uintptr_t>(p) | 1;
    return t;
}

TTexte TTexte::Partage(std::string_view s) {
    if (arene.ouvertures == 0 || s.size() <= MaxCourt) return TTexte(s);
    auto it = arene.partages.find(s);
    if (it != arene.partages.end()) return it->second;
    TTexte t = DansArene(s);
    arene.partages.emplace(t.vue(), t);
    return t;
}

std::ostream& operator<<(std::ostream& o, const TTexte& t) {
    return o << t.vue();
}

TArene::TArene() {
    ++arene.ouvertures;
}

TArene::~TArene() {
    if (--arene.ouvertures > 0) return;
    arene.partages.clear();
    if (!arene.page) return;
    LachePage(arene.page);
    arene.page = nullptr;
    arene.occupe = 0;
}
