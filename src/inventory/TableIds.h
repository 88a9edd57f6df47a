#pragma once
// A hash table from an entry Id to the first position that holds it: built in one pass over a sequence
// of Ids, looked up in constant time. Ids may repeat (after an import); the first position recorded wins.
#include <cstddef>
#include <cstdint>
#include <vector>

class TableIds {
public:
    TableIds() : TableIds(0) {}
    // Room for n positions; the table never grows, so it must be given no more.
    explicit TableIds(size_t n) {
        size_t taille = 16;
        decalage_ = 60;
        while (taille < n + n / 2) {
            taille *= 2;
            --decalage_;
        }
        cases_.assign(taille, 0);
    }

    // Records pos for id unless id already has a position; gives the position recorded for id.
    uint32_t Ajoute(int32_t id, uint32_t pos) {
        for (size_t i = Debut(id);; i = (i + 1) & (cases_.size() - 1)) {
            const uint64_t c = cases_[i];
            if (c == 0) {
                cases_[i] = (static_cast<uint64_t>(pos) + 1) << 32 | static_cast<uint32_t>(id);
                return pos;
            }
            if (static_cast<int32_t>(static_cast<uint32_t>(c)) == id)
                return static_cast<uint32_t>((c >> 32) - 1);
        }
    }

    // The position recorded for id, or -1.
    std::ptrdiff_t Cherche(int32_t id) const {
        for (size_t i = Debut(id);; i = (i + 1) & (cases_.size() - 1)) {
            const uint64_t c = cases_[i];
            if (c == 0) return -1;
            if (static_cast<int32_t>(static_cast<uint32_t>(c)) == id)
                return static_cast<std::ptrdiff_t>((c >> 32) - 1);
        }
    }

private:
    // Fibonacci hashing: the top bits of the product spread consecutive Ids over the table.
    size_t Debut(int32_t id) const {
        return static_cast<size_t>(
            (static_cast<uint64_t>(static_cast<uint32_t>(id)) * 0x9E3779B97F4A7C15ull) >> decalage_);
    }

    // (position + 1) << 32 | Id; 0 marks a free case.
    std::vector<uint64_t> cases_;
    int decalage_;
};
