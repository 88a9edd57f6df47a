// The entry editor's controls and event bindings.
#include "ui/FntrElement.h"

#include "toolkit/ExtCtrls.h"

namespace {

// Pale yellow of read-only fields.
constexpr TColor JaunePale = 0xE0FFFF;

// A label that sizes itself at a given position, inside the form or a group box.
TLabel* Etiquette(TFntrElem& f, TWinControl& parent, const char* nom, const char* texte, int x, int y) {
    TLabel& l = parent.Add<TLabel>(nom, &f);
    l.SetBounds(x, y, 0, 0);
    l.SetCaption(texte);
    return &l;
}

// A single-line field 21 pixels high with a white background of its own. Number fields (nombre
// true) are right-justified.
TEdit* Champ(TFntrElem& f, TWinControl& parent, const char* nom, int x, int y, int largeur, int ordre,
             bool nombre = false) {
    TEdit& e = parent.Add<TEdit>(nom, &f);
    e.SetBounds(x, y, largeur, 21);
    e.TabOrder = ordre;
    e.ParentColor = false;
    e.SetColor(clWhite);
    if (nombre) e.SetAlignment(TAlignment::taRightJustify);
    return &e;
}

// Bottom-row buttons at y 484, 27 high, anchored to the left and bottom edges so they stay at the
// bottom of the window. B is the button class.
template <class B>
B* Bouton(TFntrElem& f, const char* nom, const char* texte, int x, int largeur, int ordre) {
    B& b = f.Add<B>(nom, &f);
    b.SetBounds(x, 484, largeur, 27);
    b.SetCaption(texte);
    b.Anchors = akLeft | akBottom;
    b.TabOrder = ordre;
    return &b;
}

} // namespace

void DecritFntrElem(TFntrElem& f) {
    f.Name = "FntrElem";
    f.SetCaption("Caractéristiques d'un équipement");
    f.SetBounds(0, 0, 315, 523);
    f.Position = TPosition::poScreenCenter;
    f.BorderStyle = TFormBorderStyle::bsDialog;
    f.BorderIcons = biSystemMenu;
    f.OnCreate = [&f](TObject* s) { f.FormCreate(s); };
    f.OnShow = [&f](TObject* s) { f.FormShow(s); };
    f.OnClose = [&f](TObject* s, TCloseAction& a) { f.FormClose(s, a); };

    // The kind of entry; both run the same handler. Wide enough for the radio mark and the caption.
    f.Materiel = &f.Add<TRadioButton>("Materiel", &f);
    f.Materiel->SetBounds(64, 8, 90, 17);
    f.Materiel->SetCaption("  Matériel");
    f.Materiel->SetChecked(true);
    // Tab orders in this form run: edDesign 0, edMarque 1, edRef 2, edPoids 3, edVolume 4,
    // Nutrition 5, meCmt 6, Annuler 7, Valider 8, edCategorie 9, edEtat 10, Alimentation 11,
    // Materiel 12, LienWEB 13 and Photo 14.
    f.Materiel->TabOrder = 12;
    f.Alimentation = &f.Add<TRadioButton>("Alimentation", &f);
    f.Alimentation->SetBounds(168, 8, 110, 17);
    f.Alimentation->SetCaption("  Alimentation");
    f.Alimentation->TabOrder = 11;
    for (TRadioButton* r : {f.Materiel, f.Alimentation})
        r->OnChange = [&f](TObject* s) { f.MaterielChange(s); };

    f.Label4 = Etiquette(f, f, "Label4", "Catégorie :", 16, 35);
    f.edCategorie = Champ(f, f, "edCategorie", 88, 32, 209, 9);
    // The category is shown but not edited here. AutoSelect false keeps its text unselected when
    // it gets the focus.
    f.edCategorie->SetReadOnly(true);
    f.edCategorie->SetColor(JaunePale);
    f.edCategorie->AutoSelect = false;

    f.Label1 = Etiquette(f, f, "Label1", "Désignation :", 16, 65);
    f.edDesign = Champ(f, f, "edDesign", 88, 62, 209, 0);
    // Entering, leaving and key presses in the name field each go to their own handler, and the
    // key handler can change or drop the key it receives by reference.
    f.edDesign->OnEnter = [&f](TObject* s) { f.edDesignEnter(s); };
    f.edDesign->OnExit = [&f](TObject* s) { f.edDesignExit(s); };
    f.edDesign->OnKeyPress = [&f](TObject* s, char& k) { f.edDesignKeyPress(s, k); };

    f.Label2 = Etiquette(f, f, "Label2", "Marque :", 16, 95);
    f.edMarque = Champ(f, f, "edMarque", 88, 92, 209, 1);
    // Despite its name, edType is a label: the caption of the edRef field.
    f.edType = Etiquette(f, f, "edType", "Type :", 16, 125);
    f.edRef = Champ(f, f, "edRef", 88, 122, 209, 2);

    f.Label5 = Etiquette(f, f, "Label5", "Poids (g) :", 16, 155);
    f.edPoids = Champ(f, f, "edPoids", 88, 152, 48, 3, true);
    // Weight and volume report every change to their handlers.
    f.edPoids->OnChange = [&f](TObject* s) { f.edPoidsChange(s); };
    f.Label6 = Etiquette(f, f, "Label6", "Volume (dm³) :", 176, 156);
    f.edVolume = Champ(f, f, "edVolume", 257, 152, 40, 4, true);
    f.edVolume->OnChange = [&f](TObject* s) { f.edVolumeChange(s); };

    f.Label7 = Etiquette(f, f, "Label7", "Etat :", 16, 185);
    f.edEtat = Champ(f, f, "edEtat", 87, 182, 209, 10);

    // The four nutrition fields are children of the group box, so their tab orders 0 to 3 count
    // within the box, which itself sits at 5 in the form.
    f.Nutrition = &f.Add<TGroupBox>("Nutrition", &f);
    f.Nutrition->SetBounds(16, 212, 281, 129);
    f.Nutrition->SetCaption(" Propriétés nutritives pour 100 g ");
    f.Nutrition->TabOrder = 5;
    TGroupBox& g = *f.Nutrition;
    f.Label3 = Etiquette(f, g, "Label3", "Energie (kCal)", 14, 5);
    f.edEnergie = Champ(f, g, "edEnergie", 206, 2, 56, 0, true);
    f.Label9 = Etiquette(f, g, "Label9", "Glucides (g)", 14, 32);
    f.edGlucides = Champ(f, g, "edGlucides", 206, 28, 56, 1, true);
    f.Label10 = Etiquette(f, g, "Label10", "Lipides (g)", 14, 59);
    f.edLipides = Champ(f, g, "edLipides", 206, 56, 56, 2, true);
    f.Label11 = Etiquette(f, g, "Label11", "Protéines (g)", 14, 85);
    f.edProteines = Champ(f, g, "edProteines", 206, 82, 56, 3, true);

    // The comment and the buttons keep their distance to the bottom edge when the height changes.
    f.Label8 = Etiquette(f, f, "Label8", "Commentaire :", 16, 351);
    f.Label8->Anchors = akLeft | akBottom;
    f.meCmt = &f.Add<TMemo>("meCmt", &f);
    f.meCmt->SetBounds(16, 372, 281, 102);
    f.meCmt->Anchors = akLeft | akBottom;
    f.meCmt->ScrollBars = TScrollStyle::ssAutoBoth;
    f.meCmt->WordWrap = false;
    f.meCmt->ParentColor = false;
    f.meCmt->SetColor(clWhite);
    f.meCmt->TabOrder = 6;

    f.Annuler = Bouton<TButton>(f, "Annuler", "Annuler", 8, 67, 7);
    // Cancel makes Escape press this button, and the mrCancel result closes the window when it is
    // shown modally.
    f.Annuler->Cancel = true;
    f.Annuler->ModalResult = mrCancel;
    f.Annuler->OnClick = [&f](TObject* s) { f.AnnulerClick(s); };

    f.Photo = Bouton<TBitBtn>(f, "Photo", "Photo", 81, 67, 14);
    f.Photo->SetGlyph("randosac-photo");
    // Both buttons act on mouse up, and their handlers receive the button pressed, so left and
    // right clicks do different things.
    f.Photo->SetHint("Click gauche pour affichage. Click droit pout ajout/modification");
    f.LienWEB = Bouton<TBitBtn>(f, "LienWEB", "Lien WEB", 154, 80, 13);
    f.LienWEB->SetGlyph("randosac-lien");
    f.LienWEB->SetHint("Click gauche pour connexion. Click droit pout édition");
    for (TBitBtn* b : {f.Photo, f.LienWEB})
        b->ShowHint = true;
    f.Photo->OnMouseUp = [&f](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        f.PhotoMouseUp(s, b, sh, x, y);
    };
    f.LienWEB->OnMouseUp = [&f](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        f.LienWEBMouseUp(s, b, sh, x, y);
    };

    f.Valider = Bouton<TButton>(f, "Valider", "Valider", 240, 67, 8);
    // Default makes Enter press this button. mrOK closes a modal window with that result after
    // ValiderClick runs.
    f.Valider->Default = true;
    f.Valider->ModalResult = mrOK;
    f.Valider->OnClick = [&f](TObject* s) { f.ValiderClick(s); };

    f.OpenPictureDialog = &f.AddComponent<TOpenPictureDialog>("OpenPictureDialog");
    // The first pair's mask list holds more extensions than its caption names.
    f.OpenPictureDialog->Filter =
        "Graphic (*.bmp;*.png;*.jpg;*.jpeg;*.jpe;*.gif)|"
        "*.bmp;*.xpm;*.png;*.pbm;*.pgm;*.ppm;*.ico;*.icns;*.cur;*.jpg;*.jpeg;*.jpe;*.gif|"
        "Bitmaps (*.bmp)|*.bmp|"
        "Portable Network Graphic (*.png)|*.png|"
        "Joint Picture Expert Group (*.jpg;*.jpeg)|*.jpg;*.jpeg;|"
        "Graphics Interchange Format (*.gif)|*.gif";
    // Index 1 selects the first pair, so the dialog opens on the combined graphics mask.
    f.OpenPictureDialog->FilterIndex = 1;

    f.SetActiveControl(f.edDesign);
}
