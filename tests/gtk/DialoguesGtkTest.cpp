// The common dialogs and modal forms of the GTK widget set, answered from the main loop as a user would.
#include <glibmm/main.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "TestGtk.h"

#include "support/Headless.h"
#include "toolkit/Dialogs.h"
#include "toolkit/StdCtrls.h"

namespace {

namespace fs = std::filesystem;

// Answers the dialogs to come, one step after the other: each step is tried every few milliseconds until
// it finds its dialog and gives true.
void Repond(std::vector<std::function<bool()>> etapes) {
    // The steps are moved into a shared list that outlives this call inside the timeout closure.
    // The first step is dropped only once it gives true, so no step runs before the ones ahead of
    // it. The timeout removes itself when the list empties.
    auto reste = std::make_shared<std::vector<std::function<bool()>>>(std::move(etapes));
    Glib::signal_timeout().connect(
        [reste] {
            if (reste->empty()) return false;
            if (reste->front()()) reste->erase(reste->begin());
            return !reste->empty();
        },
        30);
}

// Presses the button of the visible dialog named nom; false while there is none.
std::function<bool()> Presse(const std::string& nom, const std::string& bouton) {
    // Everything is captured by value, since the step runs from the main loop long after Presse
    // has returned.
    return [=] {
        GtkWidget* w = TestGtk::FenetreNommee(nom);
        if (!w) return false;
        GtkWidget* b = TestGtk::Bouton(w, bouton);
        // A window found without the button still ends the step, so the failure is reported once
        // instead of being retried every 30 ms.
        EXPECT_TRUE(b) << "no button " << bouton << " in " << nom;
        if (b) gtk_button_clicked(GTK_BUTTON(b));
        return true;
    };
}

using Dialogs = TestGtk;

TEST_F(Dialogs, TheMessageReturnsThePressedButton) {
    std::string titre;
    // Registered before MessageDlg, because that call runs its own loop until it is answered; the
    // step runs inside that loop.
    Repond({[&] {
        GtkWidget* w = FenetreNommee("MessageDlg");
        if (!w) return false;
        titre = gtk_window_get_title(GTK_WINDOW(w));
        for (const char* b : {"Oui", "Non", "Annuler"})
            EXPECT_TRUE(Bouton(w, b)) << b;
        gtk_button_clicked(GTK_BUTTON(Bouton(w, "Non")));
        return true;
    }});
    EXPECT_EQ(MessageDlg("Enregistrer la configuration ?", mtWarning, mbYesNoCancel), mrNo);
    // The title is the application's name, whatever the message type.
    EXPECT_EQ(titre, "Randosac");
    // Closed without a button: Cancel when there is one, else No.
    Repond({[] {
        GtkWidget* w = FenetreNommee("MessageDlg");
        if (w) gtk_dialog_response(GTK_DIALOG(w), GTK_RESPONSE_DELETE_EVENT);
        return w != nullptr;
    }});
    EXPECT_EQ(MessageDlg("?", mtConfirmation, mbYesNoCancel), mrCancel);
    Repond({[] {
        GtkWidget* w = FenetreNommee("MessageDlg");
        if (w) gtk_dialog_response(GTK_DIALOG(w), GTK_RESPONSE_DELETE_EVENT);
        return w != nullptr;
    }});
    EXPECT_EQ(MessageDlg("?", mtConfirmation, mbYesNo), mrNo);
}

TEST_F(Dialogs, EnterInTheMessageChoosesTheDefaultButton) {
    Repond({[] {
        GtkWidget* w = FenetreNommee("MessageDlg");
        if (!w) return false;
        // Activating the window's default widget stands for Enter; the fourth argument, mbNo,
        // makes No the default, so the result is mrNo.
        gtk_window_activate_default(GTK_WINDOW(w));
        return true;
    }});
    EXPECT_EQ(MessageDlg("?", mtWarning, mbYesNoCancel, mbNo), mrNo);
}

TEST_F(Dialogs, TheInputQueryReturnsTheTypedTextOnOk) {
    std::string initial;
    int debut = -1, fin = -1;
    Repond({[&] {
        GtkWidget* w = FenetreNommee("InputQuery");
        if (!w) return false;
        EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(w)), "Insérer un en-tête");
        GtkWidget* saisie = gtk_window_get_focus(GTK_WINDOW(w));
        EXPECT_TRUE(GTK_IS_ENTRY(saisie));
        if (!GTK_IS_ENTRY(saisie)) return true;
        initial = gtk_entry_get_text(GTK_ENTRY(saisie));
        // The selection is read before the text is replaced: the initial "Eau" should be selected
        // whole, from 0 to 3.
        gtk_editable_get_selection_bounds(GTK_EDITABLE(saisie), &debut, &fin);
        gtk_entry_set_text(GTK_ENTRY(saisie), "Cuisine");
        gtk_window_activate_default(GTK_WINDOW(w));
        return true;
    }});
    std::string valeur = "Eau";
    EXPECT_TRUE(InputQuery("Insérer un en-tête", "Nom de l'en-tête", valeur));
    EXPECT_EQ(valeur, "Cuisine");
    EXPECT_EQ(initial, "Eau");
    EXPECT_EQ(debut, 0) << "the initial text is selected";
    EXPECT_EQ(fin, 3);
    Repond({Presse("InputQuery", "Annuler")});
    // Cancel leaves valeur with the text last accepted.
    EXPECT_FALSE(InputQuery("Insérer un en-tête", "Nom de l'en-tête", valeur));
    EXPECT_EQ(valeur, "Cuisine");
}

// The overwrite question comes inside the chooser: "Non" brings the user back to it to pick another name.
// The name typed may lack the default extension, which the save adds before it asks.
TEST_F(Dialogs, SavingAddsTheExtensionAndAsksBeforeOverwritingInsideTheChooser) {
    TDossierTemporaire dossier;
    const std::string existant = dossier.Chemin() + "trek.trk";
    std::ofstream(existant) << "x";
    TSaveDialog d;
    d.InitialDir = dossier.Chemin();
    d.Filter =
        "Configuration de Trek (*.trk)|*.trk|Export d'éléments (*.xpl)|*.xpl|Fichier texte (*.txt)|*.txt";
    d.FilterIndex = 2;
    d.DefaultExt = ".trk";
    d.Options = ofOverwritePrompt | ofEnableSizing | ofViewDetail;
    std::string dossierMontre, filtreMontre;
    std::vector<std::string> questions;
    // Each call builds a step bound to one name. The name is copied, while the recorded state is
    // taken by reference because it lives until the end of the test.
    auto choisit = [&](const std::string& nom) {
        return [&, nom] {
            GtkWidget* w = FenetreNommee("SaveDialog");
            if (!w) return false;
            // The chooser reads its folder once shown; until then it would not take the answer.
            gchar* c = gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(w));
            // A null folder means the chooser is not ready yet; the step gives false and is
            // retried 30 ms later.
            if (!c) return false;
            dossierMontre = std::string(c) + "/";
            g_free(c);
            GtkFileFilter* f = gtk_file_chooser_get_filter(GTK_FILE_CHOOSER(w));
            filtreMontre = f ? gtk_file_filter_get_name(f) : "";
            gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(w), nom.c_str());
            gtk_dialog_response(GTK_DIALOG(w), GTK_RESPONSE_ACCEPT);
            return true;
        };
    };
    auto ecrasement = [&](const char* reponse) {
        return [&, reponse] {
            GtkWidget* w = FenetreNommee("MessageDlg");
            if (!w) return false;
            EXPECT_TRUE(FenetreNommee("SaveDialog")) << "asked above the chooser";
            gchar* t = nullptr;
            g_object_get(w, "text", &t, nullptr);
            questions.push_back(t ? t : "");
            g_free(t);
            gtk_button_clicked(GTK_BUTTON(Bouton(w, reponse)));
            return true;
        };
    };
    const std::string question = "Le fichier « trek.trk » existe déjà. Voulez-vous le remplacer ?";
    // Typed with or without the extension, both names lead to trek.trk, so each of the three runs
    // below must ask the same single question.
    for (const std::string tape : {"trek", "trek.trk"}) {
        SCOPED_TRACE(tape);
        questions.clear();
        // "Non" to the overwrite question goes back to the chooser, where the third step types
        // autre; DefaultExt then makes it autre.trk.
        Repond({choisit(tape), ecrasement("Non"), choisit("autre")});
        ASSERT_TRUE(d.Execute());
        EXPECT_EQ(questions, std::vector<std::string>{question});
        EXPECT_EQ(d.FileName, dossier.Chemin() + "autre.trk");
        EXPECT_EQ(dossierMontre, dossier.Chemin());

        questions.clear();
        Repond({choisit(tape), ecrasement("Non"), Presse("SaveDialog", "Annuler")});
        EXPECT_FALSE(d.Execute());
        EXPECT_EQ(questions, std::vector<std::string>{question});

        questions.clear();
        // Set before the accepted run, which shows that filter 2 (.xpl) is the one shown in the
        // chooser while the extension added is still DefaultExt.
        d.FilterIndex = 2;
        Repond({choisit(tape), ecrasement("Oui")});
        ASSERT_TRUE(d.Execute());
        EXPECT_EQ(questions, std::vector<std::string>{question});
        EXPECT_EQ(d.FileName, existant);
        EXPECT_EQ(d.Files, std::vector<std::string>{existant});
        EXPECT_EQ(filtreMontre, "Export d'éléments (*.xpl)");
        EXPECT_EQ(d.FilterIndex, 2);
    }
    EXPECT_EQ(std::ifstream(existant).get(), 'x') << "the dialog only chooses; nothing is written";
}

// Beside "bar" and "bar.trk", under each filter: a new name takes ".trk", a name that is there stays as
// typed; the chooser asks about the file it gives, once.
TEST_F(Dialogs, OnlyANewNameTakesTheDefaultExtensionAndTheQuestionConcernsTheFileGiven) {
    TDossierTemporaire dossier;
    for (const char* nom : {"bar", "bar.trk"})
        std::ofstream(dossier.Chemin() + nom) << nom;
    TSaveDialog d;
    d.Filter =
        "Configuration de Trek (*.trk)|*.trk|Export d'éléments (*.xpl)|*.xpl|Fichier texte (*.txt)|*.txt";
    d.DefaultExt = ".trk";
    d.Options = ofOverwritePrompt | ofEnableSizing | ofViewDetail;
    struct Cas {
        // question is the file name the overwrite question must mention, and choisi is the name
        // expected in FileName afterwards.
        std::string tape, question, choisi; // "" when no question
    };
    // The filter indices run from 1: .trk, .xpl, then .txt. Every case is checked under all three.
    for (int filtre = 1; filtre <= 3; ++filtre)
        for (const Cas& c : {
                 Cas{"neuf", "", "neuf.trk"},
                 Cas{"bar", "bar", "bar"},
                 Cas{"bar.trk", "bar.trk", "bar.trk"},
             }) {
            SCOPED_TRACE(c.tape + " under filter " + std::to_string(filtre));
            d.FileName = dossier.Chemin() + "x";
            d.FilterIndex = filtre;
            // The questions, each answered "Oui", until the chooser has given its answer.
            struct TEtat {
                std::vector<std::string> questions;
                bool fini = false;
            };
            // The state is shared so the answering step can see fini after Execute returns.
            auto etat = std::make_shared<TEtat>();
            const std::string tape = c.tape;
            Repond({[tape] {
                        GtkWidget* w = FenetreNommee("SaveDialog");
                        if (!w) return false;
                        gchar* montre = gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(w));
                        if (!montre) return false;
                        g_free(montre);
                        gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(w), tape.c_str());
                        gtk_dialog_response(GTK_DIALOG(w), GTK_RESPONSE_ACCEPT);
                        return true;
                    },
                    [etat] {
                        // The step gives false after each answer, so it keeps polling and counts
                        // every question the chooser asks; a second question would appear as a
                        // second entry.
                        if (etat->fini) return true;
                        if (GtkWidget* m = FenetreNommee("MessageDlg")) {
                            gchar* t = nullptr;
                            g_object_get(m, "text", &t, nullptr);
                            etat->questions.push_back(t ? t : "");
                            g_free(t);
                            gtk_button_clicked(GTK_BUTTON(Bouton(m, "Oui")));
                        }
                        return false;
                    }});
            const bool choisi = d.Execute();
            // Set right after Execute, so the answering step finishes and the timeout removes
            // itself before the next case.
            etat->fini = true;
            ASSERT_TRUE(choisi);
            EXPECT_EQ(etat->questions, c.question.empty()
                                           ? std::vector<std::string>{}
                                           : std::vector<std::string>{QuestionRemplacement(c.question)});
            EXPECT_EQ(d.FileName, dossier.Chemin() + c.choisi);
            EXPECT_EQ(d.FilterIndex, filtre);
        }
    for (const char* nom : {"bar", "bar.trk"})
        EXPECT_EQ(ContenuFichier(dossier.Chemin() + nom), nom)
            << "the dialog only chooses; nothing is written";
}

// A small form with an OK button whose close query counts each attempt and refuses the first.
class TFormeModale : public TForm {
public:
    TBitBtn* Valider;
    int Questions = 0;
    TFormeModale() {
        Name = "FormeModale";
        SetCaption("   Quantité");
        SetBounds(200, 200, 225, 36);
        BorderStyle = TFormBorderStyle::bsSizeToolWin;
        Valider = &Add<TBitBtn>("Valider", this);
        Valider->SetBounds(58, 8, 75, 21);
        Valider->SetCaption("&OK");
        Valider->SetKind(TBitBtnKind::bkOK);
        // The first close is refused: the form stays.
        OnCloseQuery = [this](TObject*, bool& ferme) { ferme = ++Questions > 1; };
    }
};

TEST_F(Dialogs, AModalFormWaitsForItsResultAndItsCloseQuery) {
    auto& f = Cree<TFormeModale>(false);
    bool montree = false;
    // Each click waits until the form is shown, records whether it is modal, then presses OK. The
    // second click is needed because the first close is refused.
    auto clique = [&] {
        GtkWidget* w = FenetreDe(f);
        if (!gtk_widget_get_visible(w)) return false;
        montree = gtk_window_get_modal(GTK_WINDOW(w));
        gtk_button_clicked(GTK_BUTTON(WidgetDe(*f.Valider)));
        return true;
    };
    Repond({clique, clique});
    // ShowModal returns only when OnCloseQuery agrees, which happens on the second press; the
    // result is the OK button's.
    EXPECT_EQ(f.ShowModal(), mrOK);
    EXPECT_TRUE(montree);
    EXPECT_EQ(f.Questions, 2);
    // Once ShowModal has returned, the form's window is hidden.
    EXPECT_FALSE(gtk_widget_get_visible(FenetreDe(f)));
}

} // namespace
