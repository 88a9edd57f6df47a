/*
 * Runs the program's windows without a screen, using THeadless as a widget set that answers
 * dialogs from a script instead of showing them. Tests queue expectations with the Attend methods,
 * in order. Each dialog call uses Prend to take the front expectation, checks that it is the right
 * kind and has the right details, reports any gtest failure at the script line that queued it, and
 * returns the scripted answer or a refusal. Journal records every dialog that came, and VerifieFin
 * reports the ones that never came. The free functions simulate user actions by sending each event
 * through Application.Dispatch, but only to controls that can be reached. TestFenetres installs
 * all of this for each test.
 */
#include "support/Headless.h"

#include <cstdlib>
#include <filesystem>

#include "runtime/Fichiers.h"
#include "runtime/Lanceur.h"

namespace {
// Gives the enumerator's name for failure messages, or "?" for a value outside the switch.
const char* NomType(TMsgDlgType t) {
    switch (t) {
    case mtWarning:
        return "mtWarning";
    case mtError:
        return "mtError";
    case mtInformation:
        return "mtInformation";
    case mtConfirmation:
        return "mtConfirmation";
    case mtCustom:
        return "mtCustom";
    }
    return "?";
}

// Labels follow InOrder, and the ", " separator is added only once r holds more than "[".
std::string NomBoutons(TMsgDlgButtons b) {
    std::string r = "[";
    for (TMsgDlgBtn x : b.InOrder())
        r += (r.size() > 1 ? ", " : "") + LibelleBouton(x);
    return r + "]";
}

std::string NomFenetre(const TForm& f) {
    return f.Name.empty() ? std::string("(sans nom)") : f.Name;
}

// What a dialog the script did not want answers: Cancel, else No, else OK.
TModalResult ReponseRefus(TMsgDlgButtons b) {
    // For example, Yes/No buttons give mrNo, OK/Cancel give mrCancel, and buttons with none of the
    // three also give mrCancel.
    if (b.Contains(mbCancel)) return mrCancel;
    if (b.Contains(mbNo)) return mrNo;
    if (b.Contains(mbOK)) return mrOK;
    return mrCancel;
}
} // namespace

THeadless::~THeadless() {
    // This clears the global set only while this object is still the installed one, so it leaves a
    // later set in place.
    if (WidgetSet() == this) SetWidgetSet(nullptr);
}

// For messages and inputs, the wording matches what MessageDlg and InputQuery log, so the text
// that came and the expected text can be read side by side.
std::string THeadless::Attente::Decrit() const {
    switch (genre) {
    case Genre::Message:
        return std::string("message ") + NomType(type) + " " + NomBoutons(boutons) + " «" + texte + "»";
    case Genre::Saisie:
        return "saisie «" + titre + "» / «" + invite + "» / «" + texte + "»";
    case Genre::Ouverture:
        return "dialogue d'ouverture";
    case Genre::Enregistrement:
        return "dialogue d'enregistrement";
    case Genre::Fenetre:
        return "fenêtre modale " + (fenetre ? NomFenetre(*fenetre) : titre);
    case Genre::Imprimante:
        return "réglage de l'imprimante";
    }
    return "?";
}

// ---------------------------------------------------------------- the script

void THeadless::AttendMessage(const std::string& texte, TMsgDlgType type, TMsgDlgButtons boutons,
                              TModalResult reponse, Ou ou) {
    // ou carries the file and line used in every failure about this expectation.
    Attente a{Genre::Message, ou};
    a.texte = texte;
    a.type = type;
    a.boutons = boutons;
    a.reponse = reponse;
    Ajoute(std::move(a));
}

// This is a shorthand for an error message with only OK, answered OK.
void THeadless::AttendErreur(const std::string& texte, Ou ou) {
    AttendMessage(texte, mtError, TMsgDlgButtons{mbOK}, mrOK, ou);
}

// A reponse of nullopt scripts a cancelled input: InputQuery then returns false and leaves the
// value unchanged.
void THeadless::AttendSaisie(const std::string& titre, const std::string& invite,
                             const std::string& texteInitial, std::optional<std::string> reponse, Ou ou) {
    Attente a{Genre::Saisie, ou};
    a.titre = titre;
    a.invite = invite;
    a.texte = texteInitial;
    a.saisie = std::move(reponse);
    Ajoute(std::move(a));
}

void THeadless::AttendOuverture(TFichierAttendu attente, Ou ou) {
    Attente a{Genre::Ouverture, ou};
    a.fichier = std::move(attente);
    Ajoute(std::move(a));
}

void THeadless::AttendEnregistrement(TFichierAttendu attente, Ou ou) {
    Attente a{Genre::Enregistrement, ou};
    a.fichier = std::move(attente);
    Ajoute(std::move(a));
}

// Matched in ShowModal by form Name; the overload below matches the exact form object instead.
void THeadless::AttendFenetre(const std::string& nom, std::function<void(TForm&)> pendant, Ou ou) {
    Attente a{Genre::Fenetre, ou};
    a.titre = nom;
    a.pendant = std::move(pendant);
    Ajoute(std::move(a));
}

void THeadless::AttendFenetre(TForm& fenetre, std::function<void(TForm&)> pendant, Ou ou) {
    Attente a{Genre::Fenetre, ou};
    a.fenetre = &fenetre;
    a.pendant = std::move(pendant);
    Ajoute(std::move(a));
}

// pendant runs before ExecutePrinterSetup returns ok.
void THeadless::AttendReglageImprimante(bool ok, std::function<void()> pendant, Ou ou) {
    Attente a{Genre::Imprimante, ou};
    a.ok = ok;
    a.pendantImprimante = std::move(pendant);
    Ajoute(std::move(a));
}

// Each leftover is reported at its own script line, and the queue is emptied as it goes.
void THeadless::VerifieFin() {
    while (!attentes_.empty()) {
        Attente a = std::move(attentes_.front());
        attentes_.pop_front();
        ADD_FAILURE_AT(a.ou.file_name(), a.ou.line()) << "Dialogue attendu jamais venu : " << a.Decrit();
    }
}

// quoi goes into Journal first, so unexpected dialogs are logged too. A front of the wrong kind is
// reported but not removed, which keeps the script aligned for a later dialog. Callers compare the
// details themselves.
std::optional<THeadless::Attente> THeadless::Prend(Genre genre, const std::string& quoi) {
    Journal.push_back(quoi);
    if (attentes_.empty()) {
        ADD_FAILURE() << "Dialogue inattendu : " << quoi;
        return std::nullopt;
    }
    if (attentes_.front().genre != genre) {
        // Another kind of dialog came first: the expected one stays for later.
        const Attente& a = attentes_.front();
        ADD_FAILURE_AT(a.ou.file_name(), a.ou.line())
            << "Dialogue inattendu : " << quoi << "\n  au lieu de : " << a.Decrit();
        return std::nullopt;
    }
    Attente a = std::move(attentes_.front());
    attentes_.pop_front();
    return a;
}

// ---------------------------------------------------------------- dialogs

TModalResult THeadless::MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons,
                                   TMsgDlgBtn) {
    std::string quoi = std::string("message ") + NomType(type) + " " + NomBoutons(buttons) + " «" + msg + "»";
    auto a = Prend(Genre::Message, quoi);
    // With no usable expectation, the dialog is closed as the user would dismiss it.
    if (!a) return ReponseRefus(buttons);
    if (a->texte != msg || a->type != type || a->boutons != buttons) {
        ADD_FAILURE_AT(a->ou.file_name(), a->ou.line())
            << "Message différent de l'attendu\n  venu :   " << quoi << "\n  attendu : " << a->Decrit();
        return ReponseRefus(buttons);
    }
    // The reply is checked against the results of the buttons shown. It is still returned when
    // none matches, with a failure reported.
    bool possible = false;
    for (TMsgDlgBtn b : buttons.InOrder())
        possible = possible || ResultatBouton(b) == a->reponse;
    if (!possible)
        ADD_FAILURE_AT(a->ou.file_name(), a->ou.line())
            << "La réponse scriptée n'est aucun des boutons " << NomBoutons(buttons);
    return a->reponse;
}

// On entry, value is the initial text and is compared with texteInitial. Only a scripted answer
// overwrites it.
bool THeadless::InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
    std::string quoi = "saisie «" + caption + "» / «" + prompt + "» / «" + value + "»";
    auto a = Prend(Genre::Saisie, quoi);
    if (!a) return false;
    if (a->titre != caption || a->invite != prompt || a->texte != value) {
        ADD_FAILURE_AT(a->ou.file_name(), a->ou.line())
            << "Saisie différente de l'attendue\n  venue :   " << quoi << "\n  attendue : " << a->Decrit();
        return false;
    }
    if (!a->saisie) return false;
    value = *a->saisie;
    return true;
}

bool THeadless::ExecuteFileDialog(TFileDialog& d) {
    bool save = d.IsSaveDialog();
    std::string quoi = std::string(save ? "dialogue d'enregistrement" : "dialogue d'ouverture") + " dans «" +
                       d.InitialDir + "», filtre " + std::to_string(d.FilterIndex);
    auto a = Prend(save ? Genre::Enregistrement : Genre::Ouverture, quoi);
    if (!a) return false;
    const TFichierAttendu& f = a->fichier;
    auto ou = a->ou;
    // The starting folder and the filter are checked only when the script sets them.
    if (f.InitialDir && *f.InitialDir != d.InitialDir)
        ADD_FAILURE_AT(ou.file_name(), ou.line())
            << "Dossier de départ «" << d.InitialDir << "» au lieu de «" << *f.InitialDir << "»";
    if (f.FilterIndex && *f.FilterIndex != d.FilterIndex)
        ADD_FAILURE_AT(ou.file_name(), ou.line())
            << "Filtre " << d.FilterIndex << " sélectionné au lieu de " << *f.FilterIndex;
    // No Reponse means Cancel, and a scripted overwrite answer with a cancel is contradictory, so
    // it is flagged.
    if (!f.Reponse) {
        if (f.Ecrase)
            ADD_FAILURE_AT(ou.file_name(), ou.line()) << "Question d'écrasement attendue, dialogue annulé";
        return false;
    }
    std::string nom = save ? d.NomAvecExtension(*f.Reponse) : *f.Reponse;
    // The overwrite question is simulated only for a save with ofOverwritePrompt whose file
    // already exists. It is logged in Journal and Ecrasements. An Ecrase of false means the user
    // declined, so the dialog fails.
    if (save && (d.Options & ofOverwritePrompt) && FichierExiste(nom)) {
        Journal.push_back("écrasement «" + nom + "»");
        Ecrasements.push_back(nom);
        if (!f.Ecrase) {
            ADD_FAILURE_AT(ou.file_name(), ou.line())
                << "Question d'écrasement inattendue pour «" << nom << "»";
            return false;
        }
        if (!*f.Ecrase) return false;
    } else if (f.Ecrase) {
        ADD_FAILURE_AT(ou.file_name(), ou.line())
            << "Question d'écrasement attendue, pas posée pour «" << nom << "»";
    }
    d.FileName = nom;
    d.Files = {nom};
    // FiltreChoisi simulates the user switching filter before confirming.
    if (f.FiltreChoisi) d.FilterIndex = *f.FiltreChoisi;
    return true;
}

bool THeadless::ExecutePrinterSetup(TPrinterSetupDialog&) {
    auto a = Prend(Genre::Imprimante, "réglage de l'imprimante");
    if (!a) return false;
    if (a->pendantImprimante) a->pendantImprimante();
    return a->ok;
}

// There are three paths: no matching expectation or the wrong window both close with mrCancel, and
// otherwise pendant runs on the form. If the form still holds mrNone after pendant, it is forced
// to mrCancel.
TModalResult THeadless::ShowModal(TForm& form) {
    auto a = Prend(Genre::Fenetre, "fenêtre modale " + NomFenetre(form));
    if (!a) {
        form.SetModalResult(mrCancel);
    } else if (a->fenetre ? a->fenetre != &form : a->titre != form.Name) {
        ADD_FAILURE_AT(a->ou.file_name(), a->ou.line())
            << "Fenêtre modale " << NomFenetre(form) << " au lieu de " << a->Decrit();
        form.SetModalResult(mrCancel);
    } else {
        if (a->pendant) a->pendant(form);
        if (form.ModalResult() == mrNone) {
            ADD_FAILURE_AT(a->ou.file_name(), a->ou.line())
                << "La fenêtre " << NomFenetre(form) << " est restée ouverte : fermée par Annuler";
            form.SetModalResult(mrCancel);
        }
    }
    // r is read before CloseModal, so the result can be restored if the form refuses to close.
    TModalResult r = form.ModalResult();
    bool closed = false;
    Application.Dispatch([&] { closed = form.CloseModal(); });
    if (!closed) {
        ADD_FAILURE() << "La fenêtre " << NomFenetre(form) << " refuse de se fermer";
        form.SetModalResult(r);
    }
    return form.ModalResult();
}

// Runs the Session callback in place of an event loop, if one is set.
void THeadless::Run() {
    if (Session) Session();
}

void THeadless::ProcessMessages() {
    int statut = 0;
    // This drops the child pids whose process has ended. Their exit status is discarded.
    std::erase_if(enfants_, [&](int pid) { return ProcessusTermine(pid, statut); });
}

// Records the menu, its screen point and a count for tests to inspect, then runs the menu's
// DoPopup.
void THeadless::Popup(TPopupMenu& menu, int screenX, int screenY) {
    DernierPopup = &menu;
    PositionPopup = {screenX, screenY};
    ++NombrePopups;
    menu.DoPopup();
}

// ---------------------------------------------------------------- the user's actions

bool Accessible(const TControl& c) {
    // A disabled control or ancestor blocks access. A hidden ancestor blocks it too, unless that
    // ancestor is a form.
    for (const TControl* p = &c; p; p = p->Parent())
        if (!p->Enabled() || (!p->Visible() && !dynamic_cast<const TForm*>(p))) return false;
    return true;
}

namespace {
bool Atteint(const TControl& c, const char* action) {
    if (Accessible(c)) return true;
    ADD_FAILURE() << action << " : le contrôle " << c.Name << " est caché ou désactivé";
    return false;
}
} // namespace

// Buttons take focus through FocusFromWidget before Click, each step as its own dispatch.
void Clique(TControl& c) {
    if (!Atteint(c, "Clic")) return;
    if (dynamic_cast<TButton*>(&c) || dynamic_cast<TButtonControl*>(&c))
        Application.Dispatch([&] { FocusFromWidget(&c); });
    Application.Dispatch([&] { c.Click(); });
}

void DoubleClique(TControl& c, int x, int y) {
    ClicSouris(c, TMouseButton::mbLeft, x, y);
    // The first click's handlers may have hidden or disabled c, and then the second half is
    // skipped.
    if (!Accessible(c)) return;
    Application.Dispatch([&] { c.MouseDown(TMouseButton::mbLeft, ssLeft | ssDouble, x, y); });
    Application.Dispatch([&] { c.DblClick(); });
    Application.Dispatch([&] { c.MouseUp(TMouseButton::mbLeft, ssDouble, x, y); });
}

void ChoisitMenu(TMenuItem& item) {
    // This checks the item and each ancestor that has a parent. The root menu itself is not
    // checked.
    for (TMenuItem* i = &item; i && i->Parent(); i = i->Parent())
        if (!i->Visible() || !i->Enabled()) {
            ADD_FAILURE() << "Menu : l'élément " << i->Name << " («" << i->Caption()
                          << "») est caché ou désactivé";
            return;
        }
    Application.Dispatch([&] { item.Click(); });
}

void SourisBas(TControl& c, TMouseButton b, int x, int y, TShiftState shift) {
    if (!Atteint(c, "Souris")) return;
    // The pressed button's flag is added to shift, so handlers see it held.
    if (b == TMouseButton::mbLeft) shift |= ssLeft;
    if (b == TMouseButton::mbRight) shift |= ssRight;
    if (dynamic_cast<TWinControl*>(&c) && FocusedControl() != &c)
        Application.Dispatch([&] { FocusFromWidget(&c); });
    Application.Dispatch([&] { c.MouseDown(b, shift, x, y); });
    auto* tree = dynamic_cast<TTreeView*>(&c);
    // Only a left press changes selection, or a right press on a tree with RightClickSelect. Other
    // buttons stop after MouseDown.
    if (b != TMouseButton::mbLeft && !(b == TMouseButton::mbRight && tree && tree->RightClickSelect)) return;
    if (auto* t = tree) {
        Application.Dispatch([&] {
            TTreeNode* n = t->GetNodeAt(x, y);
            if (!n) return;
            // Ctrl with MultiSelect toggles the node, so {A, B} with B clicked gives {A}, and with
            // C clicked gives {A, B, C}. A press on empty space selects nothing.
            if (t->MultiSelect && (shift & ssCtrl)) {
                std::vector<TTreeNode*> sel = t->Selections();
                auto it = std::find(sel.begin(), sel.end(), n);
                if (it == sel.end())
                    sel.push_back(n);
                else
                    sel.erase(it);
                t->SelectionFromWidget(sel);
            } else {
                t->SelectionFromWidget({n});
            }
        });
    } else if (auto* l = dynamic_cast<TListView*>(&c)) {
        Application.Dispatch([&] {
            if (TListItem* i = l->GetItemAt(x, y)) l->SelectionFromWidget(i);
        });
    }
}

void SourisHaut(TControl& c, TMouseButton b, int x, int y, TShiftState shift) {
    if (!Atteint(c, "Souris")) return;
    Application.Dispatch([&] { c.MouseUp(b, shift, x, y); });
    // A right release opens c's popup menu at the point turned into screen coordinates, with c
    // recorded as PopupComponent.
    if (b == TMouseButton::mbRight)
        Application.Dispatch([&] {
            if (TPopupMenu* m = c.PopupMenu()) {
                m->PopupComponent = &c;
                TPoint p = c.ClientToScreen({x, y});
                m->Popup(p.X, p.Y);
            }
        });
}

void ClicSouris(TControl& c, TMouseButton b, int x, int y, TShiftState shift) {
    SourisBas(c, b, x, y, shift);
    SourisHaut(c, b, x, y, shift);
    // Click follows only for the left button, and only if the press and release left c reachable.
    if (b == TMouseButton::mbLeft && Accessible(c)) Application.Dispatch([&] { c.Click(); });
}

// Only the target is checked for access. The drop happens only if DragOver accepts, and that
// acceptance is returned.
bool Glisse(TControl& source, TControl& cible, int x, int y) {
    if (!Atteint(cible, "Glisser")) return false;
    bool accepte = false;
    Application.Dispatch([&] { accepte = cible.DragOver(&source, x, y, TDragState::dsDragMove); });
    if (accepte) Application.Dispatch([&] { cible.DragDrop(&source, x, y); });
    return accepte;
}

void Focus(TControl& c) {
    if (!Atteint(c, "Focus")) return;
    Application.Dispatch([&] { FocusFromWidget(&c); });
}

namespace {
// The edit's own handling of an editing key; gives whether it was one.
bool ToucheEdition(TCustomEdit& e, TKey key) {
    std::string t = e.Text();
    int pos = e.SelStart(), len = e.Length(), sel = e.SelLength();
    auto coupe = [&](int from, int to) {
        size_t a = OctetUtf8(t, from), b = OctetUtf8(t, to);
        std::string nouveau = t.substr(0, a) + t.substr(b);
        Application.Dispatch([&] { e.UserEdit(nouveau, from); });
    };
    switch (key) {
    case VK_BACK:
        if (e.ReadOnly()) return true;
        if (sel > 0)
            coupe(pos, pos + sel);
        else if (pos > 0)
            coupe(pos - 1, pos);
        return true;
    case VK_DELETE:
        if (e.ReadOnly()) return true;
        if (sel > 0)
            coupe(pos, pos + sel);
        else if (pos < len)
            coupe(pos, pos + 1);
        return true;
    case VK_LEFT:
        // Arrows collapse any selection to a caret one step from SelStart, clamped to 0..len.
        e.SelectionFromWidget(std::max(0, pos - 1), 0);
        return true;
    case VK_RIGHT:
        e.SelectionFromWidget(std::min(len, pos + 1), 0);
        return true;
    case VK_HOME:
        e.SelectionFromWidget(0, 0);
        return true;
    case VK_END:
        e.SelectionFromWidget(len, 0);
        return true;
    }
    return false;
}

void Insere(TCustomEdit& e, const std::string& s) {
    if (e.ReadOnly()) return;
    std::string t = e.Text();
    int pos = e.SelStart(), sel = e.SelLength();
    std::string ins = s;
    if (e.MaxLength > 0) {
        // MaxLength counts characters once the selection is gone. With MaxLength 5, "abcd" and 1
        // selected, place is 2, so "xyz" becomes "xy".
        int place = e.MaxLength - (e.Length() - sel);
        if (place <= 0) return;
        ins = ins.substr(0, OctetUtf8(ins, place));
    }
    size_t a = OctetUtf8(t, pos), b = OctetUtf8(t, pos + sel);
    std::string nouveau = t.substr(0, a) + ins + t.substr(b);
    // The caret ends just after the inserted characters.
    int caret = pos + LongueurUtf8(ins);
    Application.Dispatch([&] { e.UserEdit(nouveau, caret); });
}
} // namespace

void Touche(TForm& form, TKey key, TShiftState shift) {
    if (TControl* f = FocusedControl(); f && !Accessible(*f)) {
        ADD_FAILURE() << "Touche : le contrôle qui a le focus, " << f->Name << ", est caché ou désactivé";
        return;
    }
    // The key goes to the form that holds the focus, else to the form given.
    TForm* target = FocusedControl() ? GetParentForm(FocusedControl()) : nullptr;
    if (!target) target = &form;
    bool used = false;
    Application.Dispatch([&] { used = target->KeyDownFromWidget(key, shift); });
    // Editing keys reach an edit only when the form's handler did not use the key and neither Ctrl
    // nor Alt is held.
    if (used || key == 0) return;
    if (auto* e = dynamic_cast<TCustomEdit*>(FocusedControl()); e && !(shift & (ssCtrl | ssAlt)))
        ToucheEdition(*e, key);
}

void Tape(TCustomEdit& edit, const std::string& text) {
    if (!Atteint(edit, "Frappe")) return;
    if (FocusedControl() != &edit) Focus(edit);
    for (size_t i = 0; i < text.size();) {
        // Text is sent one UTF-8 character at a time.
        std::string ch = text.substr(i, OctetUtf8(text.substr(i), 1));
        i += ch.size();
        if (ch.size() == 1) {
            char key = ch[0];
            if (edit.OnKeyPress) Application.Dispatch([&] { edit.OnKeyPress(&edit, key); });
            // Only single-byte characters pass through OnKeyPress. If key is 0 after that call,
            // the character is dropped; otherwise key is inserted.
            if (key == 0) continue;
            ch = std::string(1, key);
        }
        Insere(edit, ch);
    }
}

// Pasting inserts all the text in one edit, without OnKeyPress, but still cut to MaxLength.
void Colle(TCustomEdit& edit, const std::string& text) {
    if (!Atteint(edit, "Coller")) return;
    if (FocusedControl() != &edit) Focus(edit);
    Insere(edit, text);
}

// Replacing sets the whole text at once, ignoring MaxLength and OnKeyPress.
void Remplace(TCustomEdit& edit, const std::string& text) {
    if (!Atteint(edit, "Remplacer")) return;
    if (FocusedControl() != &edit) Focus(edit);
    if (edit.ReadOnly()) return;
    Application.Dispatch([&] { edit.UserEdit(text, -1); });
}

// Requires a node already in edit mode on the tree.
void FinEditionNoeud(TTreeView& tree, const std::string& text, bool annule) {
    TTreeNode* n = tree.EditingNode();
    if (!n) {
        ADD_FAILURE() << "Aucun nœud de " << tree.Name << " n'est en cours d'édition";
        return;
    }
    Application.Dispatch([&] { tree.EndEditFromWidget(n, text, annule); });
}

// ---------------------------------------------------------------- fixtures

void TestFenetres::SetUp() {
    // Application is reset before ws and images are installed, so each test starts with no state
    // from the last one.
    Application.Reset();
    SetWidgetSet(&ws);
    SetCodecImages(&images);
}

void TestFenetres::TearDown() {
    // Leftover expectations are reported before the reset. Resetting dossier_ deletes the
    // temporary folder.
    ws.VerifieFin();
    Application.Reset();
    SetWidgetSet(nullptr);
    SetCodecImages(nullptr);
    dossier_.reset();
}

// The folder is created on first use, once per test.
const std::string& TestFenetres::Dossier() {
    if (!dossier_) dossier_ = std::make_unique<TDossierTemporaire>();
    return dossier_->Chemin();
}
