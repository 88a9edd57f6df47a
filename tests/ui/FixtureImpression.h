#pragma once
// The program started headless on an empty data folder, with a test print system, and helpers that put
// rows in the two configuration lists as the main window makes them.

#include "support/Headless.h"

#include "support/TestPrinterBackend.h"

#include "inventory/Donnees.h"
#include "inventory/Elements.h"
#include "printing/Impression.h"
#include "runtime/Nombres.h"
#include "toolkit/Printer.h"
#include "ui/CorpsProgramme.h"
#include "ui/FntrBase.h"
#include "ui/FntrImpr.h"

#include <memory>
#include <string>

// An item row: caption, quantity, weight and volume texts, the entry as Data.
inline TListItem* Article(TListView& liste, TElement& e, const std::string& qte) {
    TListItem* i = liste.Items().Add();
    i->SetCaption(e.Designation);
    i->SubItems().Add(qte);
    i->SubItems().Add(FormatReel("%2.f", e.Poids));
    i->SubItems().Add(FormatReel("%.2f", e.Volume / 1000.0L));
    i->Data = &e;
    return i;
}

// A header row: a caption, no sub-item, no Data, the header image.
inline TListItem* EnTete(TListView& liste, const std::string& titre) {
    TListItem* i = liste.Items().Add();
    i->SetCaption(titre);
    i->SetImageIndex(ImgEnTete);
    return i;
}

class FixtureImpression : public TestFenetres {
protected:
    void SetUp() override {
        TestFenetres::SetUp();
        sepAvant_ = SepDecimal();
        Elements.clear();
        SimuleCheminExecutable(Chemin("randosac"));
        ASSERT_EQ(CorpsProgramme(), 0);
        auto backend = std::make_unique<TTestPrinterBackend>(Dossier());
        Imprimantes = backend.get();
        InstallePrinterBackend(std::move(backend));
        NomConf = "Essai";
    }
    void TearDown() override {
        Printer().Abort();
        Printer().SetOrientation(TPrinterOrientation::poPortrait);
        InstallePrinterBackend(nullptr);
        TestFenetres::TearDown();
        SimuleCheminExecutable("");
        Elements.clear();
        NomConf.clear();
        FixeSepDecimal(sepAvant_);
    }

    TFntrPrinc& F() { return *FntrPrinc; }
    TFntrImpr& I() { return *FntrImpr; }
    TListView& Sac() { return *FntrPrinc->ListeSac; }
    TListView& SurSoi() { return *FntrPrinc->ListeSurSoi; }

    // Catalogue entries for the rows; set before any row points at them.
    void Catalogue(TElements entrees) { Elements = std::move(entrees); }

    // n equipment rows in the bag, "Affaire 1" to "Affaire n", 100 g and 1 dm3 each.
    void RemplitSac(int n) {
        TElements t;
        for (int k = 1; k <= n; ++k)
            t.push_back(TElement{
                .Genre = 1, .Designation = "Affaire " + std::to_string(k), .Poids = 100, .Volume = 1000});
        Catalogue(std::move(t));
        for (TElement& e : Elements)
            Article(Sac(), e, "1");
    }

    TTestPrinterBackend* Imprimantes = nullptr;

private:
    char sepAvant_ = '.';
};
