// The entry editor in the real window, with the real mouse and keyboard (xdotool): an entry opened by a
// double click in the tree, its weight changed and a photo chosen through the real file chooser, shown
// beside the editor; a food entry at the editor's full height; the read-only view from a list row; F1 and
// the desktop's opener. The screen is photographed under the build folder at each step.
#include "SessionProgramme.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "inventory/Donnees.h"
#include "runtime/Nombres.h"
#include "toolkit/gtk/ImagesPixbuf.h"
#include "ui/AffPhoto.h"
#include "ui/FenetreListes.h" // the entries
#include "ui/FntrBase.h"
#include "ui/FntrElement.h"

namespace {

using listes::Lignes;
using listes::Textes;

std::string Contenu(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

GtkAllocation Allocation(const TControl& c) {
    GtkAllocation a;
    gtk_widget_get_allocation(WidgetDe(c), &a);
    return a;
}

TPoint Origine(GtkWidget* fenetre) {
    TPoint p;
    gdk_window_get_origin(gtk_widget_get_window(fenetre), &p.X, &p.Y);
    return p;
}

class EditeurGtk : public SessionProgramme {
protected:
    static GtkWidget* Editeur() { return FntrElem ? FenetreDe(*FntrElem) : nullptr; }
    static TPoint Centre(const TControl& c) { return SessionProgramme::Centre(WidgetDe(c)); }

    // Each label sits on its field's line and shows its whole text.
    static void EtiquettesAlignees(const std::vector<std::pair<TLabel*, TControl*>>& paires) {
        for (auto [etiquette, champ] : paires) {
            const GtkAllocation l = Allocation(*etiquette), c = Allocation(*champ);
            GtkRequisition r;
            gtk_widget_size_request(WidgetDe(*etiquette), &r);
            EXPECT_LE(std::abs((l.y + l.height / 2) - (c.y + c.height / 2)), 4) << etiquette->Caption();
            EXPECT_GE(l.width, r.width) << etiquette->Caption() << " cut";
            EXPECT_LE(l.x + r.width, c.x) << etiquette->Caption() << " runs into its field";
        }
    }
    // The window's height, with or without the nutrition group.
    static void Hauteur(GtkWidget* w, int hauteur, bool nutrition) {
        GtkAllocation a;
        gtk_widget_get_allocation(w, &a);
        EXPECT_EQ(a.height, hauteur);
        EXPECT_EQ(gtk_widget_get_mapped(WidgetDe(*FntrElem->Nutrition)), nutrition);
    }
    // A double click on a node shown in the tree.
    void DoubleClic(const TTreeView& t, const std::string& noeud) {
        const TPoint p = SurNoeud(t, noeud);
        Xdotool("mousemove " + std::to_string(p.X) + " " + std::to_string(p.Y) +
                " click --repeat 2 --delay 60 1");
    }
    // Every control inside the window's client area, nothing cut by its bottom edge.
    static void RienDeCoupe(TFntrElem& e) {
        GtkAllocation f;
        gtk_widget_get_allocation(gtk_bin_get_child(GTK_BIN(Editeur())), &f);
        for (TControl* c :
             std::initializer_list<TControl*>{e.meCmt, e.Annuler, e.Photo, e.LienWEB, e.Valider}) {
            if (!c->Visible()) continue;
            const GtkAllocation a = Allocation(*c);
            EXPECT_LE(a.y + a.height, f.height) << c->Name;
            EXPECT_GE(a.y, Allocation(*e.edEtat).y + 21) << c->Name << " over the condition field";
        }
    }
};

// What the main window's status bar shows on screen.
std::string TexteStatut(const TFntrPrinc& f) {
    GtkWidget* zone = gtk_statusbar_get_message_area(GTK_STATUSBAR(WidgetDe(*f.Statut)));
    GList* enfants = gtk_container_get_children(GTK_CONTAINER(zone));
    std::string t;
    for (GList* e = enfants; e; e = e->next)
        if (GTK_IS_LABEL(e->data)) t = gtk_label_get_text(GTK_LABEL(e->data));
    g_list_free(enfants);
    return t;
}

// The advice on the designation's characters shows in the main window's status bar at every opening by a
// double click in the tree (the editor's grab takes the pointer from the tree right after), also after a
// close with the focus left in the field; the close empties the bar.
TEST_F(EditeurGtk, TheDesignationAdviceShowsInTheStatusBarAtEveryOpening) {
    if (!OutilsPresents()) GTEST_SKIP() << "xdotool or ImageMagick is missing";
    Prefixe = "statut-";
    Installe({TElement{
        .Genre = 1, .Id = 1, .Designation = "Gourde", .Categorie = "Eau", .Poids = 5, .Volume = 250}});
    const std::string conseil =
        "   Dans le champs \"Désignation\", les caractères : / \\ : * ? \" < > | sont interdits.";
    const bool finie = Execute([&](TFntrPrinc& f) {
        f.Arborescence->Items().TopLevelItem(0)->Expand();
        Laisse(200);
        for (int ouverture = 1; ouverture <= 2; ++ouverture) {
            SCOPED_TRACE("opening " + std::to_string(ouverture));
            Attend(Editeur, [&](GtkWidget* w) {
                Laisse(300);
                EXPECT_TRUE(FntrElem->edDesign->Focused());
                EXPECT_EQ(f.Statut->SimpleText(), conseil);
                EXPECT_EQ(TexteStatut(f), conseil);
                Capture(std::to_string(ouverture) + "-ouvert");
                // Closed from the keyboard: the focus stays in the designation.
                Tape(w, "", "Escape");
            });
            DoubleClic(*f.Arborescence, "Gourde");
            ASSERT_TRUE(Fini([] { return !FntrElem->Visible(); }));
            Laisse(200);
            EXPECT_EQ(f.Statut->SimpleText(), "");
            EXPECT_EQ(TexteStatut(f), "");
        }
    });
    EXPECT_TRUE(finie) << "the event loop ended before the session";
    EXPECT_EQ(EnAttente(), 0u) << "windows expected that never came";
}

TEST_F(EditeurGtk, ChangeAnEntryWithAPhotoViewItFromARowAndOpenTheHelp) {
    if (!OutilsPresents()) GTEST_SKIP() << "xdotool or ImageMagick is missing";
    InstalleImagesGdkPixbuf();
    Prefixe = "editeur-";
    Installe(
        {TElement{
             .Genre = 1, .Id = 1, .Designation = "Gourde", .Categorie = "Eau", .Poids = 5, .Volume = 250},
         TElement{.Genre = 0,
                  .Id = 6,
                  .Designation = "Semoule",
                  .Categorie = "Nourriture",
                  .Energie = 400,
                  .Glucides = 60,
                  .Lipides = 10,
                  .Proteines = 20,
                  .Poids = 100}});
    // A 640 x 480 picture: blue, its left half red.
    const std::string image = Donnees() + "../vue.png";
    {
        TBitmap b(640, 480);
        b.Canvas().Brush.Color = 0xCC6633;
        b.Canvas().FillRect({0, 0, 640, 480});
        b.Canvas().Brush.Color = 0x2020DD;
        b.Canvas().FillRect({0, 0, 320, 480});
        b.SaveToPng(image);
    }
    // The desktop's opener, a recording stand-in first on the PATH.
    const std::string bin = Donnees() + "../bin/";
    std::filesystem::create_directories(bin);
    std::ofstream(bin + "xdg-open") << "#!/bin/sh\n{ pwd; echo \"$@\"; } > '" << Donnees() << "../ouvert'\n";
    chmod((bin + "xdg-open").c_str(), 0755);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin + ":" + path).c_str(), 1);

    const bool finie = Execute([&](TFntrPrinc& f) {
        TListView& sac = *f.ListeSac;
        TListView& surSoi = *f.ListeSurSoi;
        for (int i = 0; i < f.Arborescence->Items().TopLevelCount(); ++i)
            f.Arborescence->Items().TopLevelItem(i)->Expand();
        Laisse(200);
        Glisse(SurNoeud(*f.Arborescence, "Gourde"), SousLignes(sac));
        Glisse(SurNoeud(*f.Arborescence, "Gourde"), SousLignes(surSoi));
        ASSERT_EQ(Lignes(sac), (Textes{"Gourde|1| 5|0.25"}));
        TFntrElem& e = *FntrElem;

        // A double click on the entry: the editor, equipment height; the weight typed, a photo chosen.
        bool cliqueDansLaPhoto = false;
        Attend(Editeur, [&](GtkWidget* w) {
            Hauteur(w, 382, false);
            EXPECT_EQ(gtk_window_get_title(GTK_WINDOW(w)), std::string("Caractéristiques d'un équipement"));
            EtiquettesAlignees({{e.Label4, e.edCategorie},
                                {e.Label1, e.edDesign},
                                {e.Label2, e.edMarque},
                                {e.edType, e.edRef},
                                {e.Label5, e.edPoids},
                                {e.Label6, e.edVolume},
                                {e.Label7, e.edEtat}});
            RienDeCoupe(e);
            for (TControl* r : std::initializer_list<TControl*>{e.Materiel, e.Alimentation}) {
                GtkRequisition q;
                gtk_widget_size_request(WidgetDe(*r), &q);
                EXPECT_GE(Allocation(*r).width, q.width) << r->Name << " cut";
            }
            Capture("1-equipement");
            Clic(Centre(*e.edPoids));
            Tape(w, "", "ctrl+a");
            Tape(w, "1500");
            Laisse(100);
            EXPECT_EQ(e.edPoids->Text(), "1500");
            // The picture dialog comes inside the click: answered by the next step of the loop.
            Attend("OpenDialog", [&](GtkWidget* d) {
                // Without a folder of its own the chooser opens on the recent files: the user goes to the
                // picture's folder first, then types its name.
                gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(d), Donnees().c_str());
                Laisse(300);
                Capture("2-choix-de-la-photo");
                Tape(d, "", "ctrl+l");
                Laisse(200);
                Tape(d, image);
                Laisse(200);
                Capture("2b-chemin-saisi");
                Tape(d, "", "Return");
            });
            // The chooser answers once it has looked at the file: the next step waits for the photo window.
            Attend([] { return FntrPhoto->Visible() ? FenetreDe(*FntrPhoto) : nullptr; },
                   [&](GtkWidget* photo) {
                       GtkWidget* w = Editeur();
                       EXPECT_EQ(Origine(photo).X, Origine(w).X + 315 + 10);
                       EXPECT_EQ(Origine(photo).Y, Origine(w).Y);
                       EXPECT_EQ(gtk_window_get_title(GTK_WINDOW(photo)), std::string("Gourde"));
                       const GtkAllocation i = Allocation(*FntrPhoto->Image);
                       EXPECT_EQ((std::vector<int>{i.x, i.y, i.width, i.height}),
                                 (std::vector<int>{0, 40, 320, 240}));
                       // Usable beside the modal editor: the real pointer reaches it.
                       FntrPhoto->Image->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
                           cliqueDansLaPhoto = true;
                       };
                       Clic(Centre(*FntrPhoto->Image));
                       EXPECT_TRUE(cliqueDansLaPhoto) << "the editor's modal grab locks the photo window out";
                       Capture("3-photo-a-cote");
                       Clic(Centre(*e.Valider));
                   });
            Lance("LC_ALL=C.UTF-8 xdotool mousemove " + std::to_string(Centre(*e.Photo).X) + " " +
                  std::to_string(Centre(*e.Photo).Y) + " click 3");
        });
        DoubleClic(*f.Arborescence, "Gourde");
        ASSERT_TRUE(Fini([] { return !FntrElem->Visible(); }));
        FntrPhoto->Image->OnMouseDown = nullptr;
        EXPECT_FALSE(FntrPhoto->Visible());
        EXPECT_EQ(Elements[0].Poids, 1500);
        EXPECT_EQ(Lignes(sac), (Textes{"Gourde|1|1500.0|0.25"}));
        EXPECT_EQ(Lignes(surSoi), (Textes{"Gourde|1|1500.0|0.25"}));
        EXPECT_EQ(f.edTotPSa->Text(), "1500");
        EXPECT_EQ(f.edTotPSo->Text(), "1500");
        EXPECT_NE(Contenu(Donnees() + "Elements.txt").find("\t1500\t"), std::string::npos);
        Capture("4-apres-validation");

        // The photo file: 320 x 240, baseline JPEG (a SOF0 marker, no progressive SOF2).
        const std::string jpeg = Donnees() + "Img/El1.jpg";
        const std::string octets = Contenu(jpeg);
        ASSERT_GT(octets.size(), 4u);
        EXPECT_EQ(octets.substr(0, 2), "\xFF\xD8");
        EXPECT_NE(octets.find("\xFF\xC0"), std::string::npos);
        EXPECT_EQ(octets.find("\xFF\xC2"), std::string::npos);
        const TBitmap lue = RequireCodecImages().Lit(jpeg);
        EXPECT_EQ(lue.Width(), 320);
        EXPECT_EQ(lue.Height(), 240);
        const TColor gauche = lue.Pixel(80, 120), droite = lue.Pixel(240, 120);
        EXPECT_GT(RougeDe(gauche), 180) << "colour kept";
        EXPECT_GT(BleuDe(droite), 150);

        // A food entry: the full height with its nutrition group.
        Attend(Editeur, [&](GtkWidget* w) {
            Hauteur(w, 520, true);
            EtiquettesAlignees({{e.Label1, e.edDesign},
                                {e.Label5, e.edPoids},
                                {e.Label3, e.edEnergie},
                                {e.Label9, e.edGlucides},
                                {e.Label10, e.edLipides},
                                {e.Label11, e.edProteines}});
            RienDeCoupe(e);
            Capture("5-aliment");
            Clic(Centre(*e.Annuler));
        });
        DoubleClic(*f.Arborescence, "Semoule");
        ASSERT_TRUE(Fini([] { return !FntrElem->Visible(); }));

        // "Editer" from the row: read-only, "Fermer" alone.
        Attend(Editeur, [&](GtkWidget* w) {
            EXPECT_NE(Bouton(w, "Fermer"), nullptr);
            EXPECT_FALSE(gtk_widget_get_visible(WidgetDe(*e.Annuler)));
            EXPECT_FALSE(gtk_editable_get_editable(GTK_EDITABLE(WidgetDe(*e.edDesign))));
            Capture("6-consultation");
            Clic(Centre(*e.Valider));
        });
        Clic(SurLigne(sac, 0), 3);
        GtkWidget* menu = MenuPopupGtk(*f.PopupMenuListe);
        ASSERT_TRUE(menu && AttendQue([menu] { return gtk_widget_get_mapped(menu); }));
        Clic(SessionProgramme::Centre(ElementMenuDe(*f.MenuEditElem)));
        ASSERT_TRUE(Fini([] { return !FntrElem->Visible(); }));
        EXPECT_EQ(Elements[0].Poids, 1500);

        // F1 in the main window: the opener on the help page, in the executable's folder.
        Tape(FenetreDe(f), "", "F1");
        EXPECT_TRUE(AttendQue([&] { return !Contenu(Donnees() + "../ouvert").empty(); }));
        const std::string dossier = Donnees().substr(0, Donnees().size() - 6);
        EXPECT_EQ(Contenu(Donnees() + "../ouvert"), dossier + "\nrandosac.html\n");
    });
    setenv("PATH", path.c_str(), 1);
    EXPECT_TRUE(finie) << "the event loop ended before the session";
    EXPECT_EQ(EnAttente(), 0u) << "windows expected that never came";
}

} // namespace
