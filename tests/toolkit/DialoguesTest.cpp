// The application object and the scripted dialogs of the headless widget set.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "runtime/Fichiers.h"
#include "support/Headless.h"
#include "toolkit/Forms.h"

namespace {

using DialoguesTest = TestFenetres;

// Each AttendMessage queues an expected dialog together with the answer to give. Dialogs consume
// the queue in order, and EnAttente counts what is left.
TEST_F(DialoguesTest, ScriptedMessagesAnswerInOrder) {
    ws.AttendMessage("Enregistrer ?", mtWarning, mbYesNoCancel, mrNo);
    ws.AttendMessage("Fini", mtInformation, TMsgDlgButtons{mbOK}, mrOK);
    EXPECT_EQ(MessageDlg("Enregistrer ?", mtWarning, mbYesNoCancel), mrNo);
    EXPECT_EQ(MessageDlg("Fini", mtInformation, TMsgDlgButtons{mbOK}), mrOK);
    EXPECT_EQ(ws.EnAttente(), 0u);
}

// An unscripted dialog records a non-fatal failure and answers as cancelled. It returns mrCancel
// when Cancel is offered and mrNo for Yes/No. InputQuery returns false and leaves its value
// untouched.
TEST_F(DialoguesTest, UnexpectedDialogFailsAndIsCancelled) {
    TModalResult r = mrNone;
    EXPECT_NONFATAL_FAILURE(r = MessageDlg("Surprise", mtWarning, mbYesNoCancel), "Dialogue inattendu");
    EXPECT_EQ(r, mrCancel);
    EXPECT_NONFATAL_FAILURE(r = MessageDlg("Surprise", mtWarning, mbYesNo), "Dialogue inattendu");
    EXPECT_EQ(r, mrNo);
    std::string v = "avant";
    bool ok = true;
    EXPECT_NONFATAL_FAILURE(ok = InputQuery("T", "P", v), "Dialogue inattendu");
    EXPECT_FALSE(ok);
    EXPECT_EQ(v, "avant");
}

// Text, type and buttons are all compared, the text byte for byte. A mismatch still consumes the
// expectation, leaving none pending, and does not answer mrYes.
TEST_F(DialoguesTest, DifferentDialogFails) {
    struct Cas {
        const char* texte;
        TMsgDlgType type;
        TMsgDlgButtons boutons;
    } cas[] = {
        {"Texte ", mtWarning, mbYesNo},      // one more byte
        {"Texte", mtError, mbYesNo},         // another type
        {"Texte", mtWarning, mbYesNoCancel}, // other buttons
    };
    for (auto& c : cas) {
        ws.AttendMessage("Texte", mtWarning, mbYesNo, mrYes);
        TModalResult r = mrNone;
        EXPECT_NONFATAL_FAILURE(r = MessageDlg(c.texte, c.type, c.boutons), "différent");
        EXPECT_NE(r, mrYes);
        EXPECT_EQ(ws.EnAttente(), 0u);
    }
    // Another kind of dialog first: the expected one is kept for later.
    ws.AttendSaisie("T", "P", "", std::string("x"));
    // The message fails because an input dialog was expected, but that expectation stays queued,
    // so InputQuery then answers "x".
    EXPECT_NONFATAL_FAILURE(MessageDlg("Texte", mtWarning, mbYesNo), "au lieu de");
    std::string v;
    EXPECT_TRUE(InputQuery("T", "P", v));
    EXPECT_EQ(v, "x");
}

// VerifieFin reports every scripted dialog that was never shown.
TEST_F(DialoguesTest, PendingDialogsFailAtTheEnd) {
    ws.AttendMessage("Jamais", mtWarning, mbYesNo, mrYes);
    EXPECT_NONFATAL_FAILURE(ws.VerifieFin(), "jamais venu");
}

// AttendSaisie gives the caption, the prompt, the value the dialog must receive and the answer.
// std::nullopt answers Cancel: InputQuery returns false and the value stays "Nouveau". A received
// value that differs from the expected one is a failure.
TEST_F(DialoguesTest, InputQueryChecksItsTextsAndAnswers) {
    ws.AttendSaisie("Nom de la configuration", "Exemple : Trek été 2 jours", "Ancien",
                    std::string("Nouveau"));
    ws.AttendSaisie("Nom de la configuration", "Exemple : Trek été 2 jours", "Nouveau", std::nullopt);
    std::string v = "Ancien";
    EXPECT_TRUE(InputQuery("Nom de la configuration", "Exemple : Trek été 2 jours", v));
    EXPECT_EQ(v, "Nouveau");
    EXPECT_FALSE(InputQuery("Nom de la configuration", "Exemple : Trek été 2 jours", v));
    EXPECT_EQ(v, "Nouveau");
    ws.AttendSaisie("T", "P", "attendu", std::string("x"));
    v = "autre";
    EXPECT_NONFATAL_FAILURE(InputQuery("T", "P", v), "Saisie différente");
}

// The chosen name "ete" gets DefaultExt and becomes ete.trk. Once the file exists,
// ofOverwritePrompt requires the overwrite question to be scripted with Ecrasement: false cancels
// Execute and true accepts.
TEST_F(DialoguesTest, SaveDialogAddsTheExtensionAndAsksBeforeOverwriting) {
    TSaveDialog d;
    d.DefaultExt = ".trk";
    d.Filter = "Configuration de Trek (*.trk)|*.trk|Export d'éléments (*.xpl)|*.xpl";
    d.Options |= ofOverwritePrompt;
    d.InitialDir = Dossier();
    ws.AttendEnregistrement(TFichierAttendu::Choisi(Chemin("ete")).Dans(Dossier()).Filtre(1));
    ASSERT_TRUE(d.Execute());
    EXPECT_EQ(d.FileName, Chemin("ete.trk"));
    ASSERT_TRUE(CreeFichierVide(Chemin("ete.trk")));
    // Existing file: the question must be scripted; No cancels.
    ws.AttendEnregistrement(TFichierAttendu::Choisi(Chemin("ete")).Ecrasement(false));
    EXPECT_FALSE(d.Execute());
    ws.AttendEnregistrement(TFichierAttendu::Choisi(Chemin("ete.trk")).Ecrasement(true));
    EXPECT_TRUE(d.Execute());
    ws.AttendEnregistrement(TFichierAttendu::Choisi(Chemin("ete")));
    // An unscripted overwrite question fails, and Execute returns false.
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(d.Execute()), "écrasement inattendue");
    ws.AttendEnregistrement(TFichierAttendu::Choisi(Chemin("autre.xpl")).Ecrasement(true));
    // Scripting the question for a file that does not exist fails, yet FileName is still set.
    EXPECT_NONFATAL_FAILURE(d.Execute(), "pas posée");
    EXPECT_EQ(d.FileName, Chemin("autre.xpl"));
    ws.AttendEnregistrement(TFichierAttendu::Annule());
    EXPECT_FALSE(d.Execute());
}

// Filter splits on '|' into description and pattern pairs, so six parts give three filters.
TEST(FileDialogTest, FiltersAndDefaultExtension) {
    TOpenDialog d;
    d.Filter = "Configuration de Trek (*.trk)|*.trk|Fichier d'affaires (*.txt)|*.txt|Import d'affaires "
               "(*.xpl)|*.xpl";
    auto f = d.Filtres();
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[1], (TFiltreFichier{"Fichier d'affaires (*.txt)", "*.txt"}));
    d.DefaultExt = ".trk";
    // An extension is added only when the last path component has none; the dot in "a.b" does not
    // count, and an empty name stays empty.
    EXPECT_EQ(d.NomAvecExtension("/a.b/c"), "/a.b/c.trk");
    EXPECT_EQ(d.NomAvecExtension("/a/c.txt"), "/a/c.txt");
    EXPECT_EQ(d.NomAvecExtension(""), "");
    // A name without extension that is there already is the file chosen: it stays as typed.
    TDossierTemporaire dossier;
    ASSERT_TRUE(CreeFichierVide(dossier.Chemin() + "bar"));
    ASSERT_TRUE(CreeFichierVide(dossier.Chemin() + "bar.trk"));
    // "bar" exists without an extension, so it is kept as typed even though bar.trk also exists.
    // "neuf" does not exist, so it gets .trk.
    EXPECT_EQ(d.NomAvecExtension(dossier.Chemin() + "bar"), dossier.Chemin() + "bar");
    EXPECT_EQ(d.NomAvecExtension(dossier.Chemin() + "neuf"), dossier.Chemin() + "neuf.trk");
}

TEST(WidgetSetTest, DialogsWithoutAWidgetSetThrow) {
    // With no widget set, every dialog entry point, including ShowModal, throws std::logic_error.
    SetWidgetSet(nullptr);
    EXPECT_THROW(MessageDlg("x", mtWarning, mbYesNo), std::logic_error);
    std::string v;
    EXPECT_THROW(InputQuery("a", "b", v), std::logic_error);
    TOpenDialog d;
    EXPECT_THROW(d.Execute(), std::logic_error);
    TForm f;
    EXPECT_THROW(f.ShowModal(), std::logic_error);
}

// An exception thrown from OnClick is shown as an error dialog carrying its message, here scripted
// with AttendErreur. The program goes on, so the second click runs the handler again.
TEST_F(DialoguesTest, ExceptionInAHandlerIsShownAndTheProgramGoesOn) {
    TForm f;
    TButton& b = f.Add<TButton>("b");
    int runs = 0;
    b.OnClick = [&](TObject*) {
        ++runs;
        throw std::runtime_error("Le fichier n'a pas pu être lu");
    };
    ws.AttendErreur("Le fichier n'a pas pu être lu");
    Clique(b);
    ws.AttendErreur("Le fichier n'a pas pu être lu");
    Clique(b);
    EXPECT_EQ(runs, 2);
}

} // namespace

namespace {

// A message built with LF CR pairs must show one line break per pair, with no stray CR left in the text.
TEST(SautsDeLigneUnix, EachLineBreakPairBecomesOneLineFeed) {
    // LF, CR, CRLF and LFCR each become one LF, and an LF CR pair is consumed before the next
    // character is looked at. "\n\r\n\r" is two pairs and gives two LFs. "\n\r\r\n" is LF CR then
    // CR LF, also two. A trailing "\n\r" gives one.
    const struct {
        const char* in;
        const char* out;
    } cas[] = {
        {"", ""},
        {"a", "a"},
        {"a\nb", "a\nb"},
        {"a\rb", "a\nb"},
        {"a\r\nb", "a\nb"},
        {"a\n\rb", "a\nb"},
        {"a\n\r\n\rb", "a\n\nb"},
        {"a\n\nb", "a\n\nb"},
        {"a\r\rb", "a\n\nb"},
        {"a\n\r\r\nb", "a\n\nb"},
        {"fin\n\r", "fin\n"},
    };
    // PrintToString escapes the control characters, so a failing input can be read in the message.
    for (const auto& c : cas)
        EXPECT_EQ(SautsDeLigneUnix(c.in), c.out) << testing::PrintToString(std::string(c.in));
}

} // namespace
