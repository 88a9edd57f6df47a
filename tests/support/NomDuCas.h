#pragma once
// Parameterised cases carry a Nom field (letters, digits and '_' only): the test list shows it instead
// of the bytes of the case, so the names read well and stay the same from run to run. A case struct
// also declares PrintTo(case, os) with ImprimeNom, so that the listing's comment is its name too.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

struct NomDuCas {
    template <class T> std::string operator()(const testing::TestParamInfo<T>& info) const {
        return info.param.Nom;
    }
};

template <class T> void ImprimeNom(const T& cas, std::ostream* os) {
    *os << cas.Nom;
}
