/*
 * Builds the quantity window in code: a small tool window with a right-aligned edit box beside OK
 * and Cancel bitmap buttons. The edit box's change, the form's creation and its close query are
 * wired to the form's own handlers.
 */
#include "ui/QteMat.h"

void DecritFntrQte(TFntrQte& f) {
    f.Name = "FntrQte";
    f.SetCaption("   Quantité");
    f.SetClientSize(225, 36);
    f.BorderStyle = TFormBorderStyle::bsSizeToolWin;
    f.BorderIcons = 0;
    // Placed over the row's quantity column by the quantity command each time.
    f.Position = TPosition::poDesigned;

    f.edQte = &f.Add<TEdit>("edQte", &f);
    f.edQte->SetBounds(8, 8, 39, 21);
    f.edQte->SetAlignment(TAlignment::taRightJustify);
    f.edQte->TabOrder = 0;
    // The handlers capture the form by reference and forward to its methods, so the form passed in
    // must outlive its controls.
    f.edQte->OnChange = [&f](TObject* s) { f.edQteChange(s); };

    // Each button sits on the edit box's row, 75 by 21 at y 8: Valider at x 58 ends at 133, and
    // Annuler at x 144 leaves 11 pixels between them.
    auto bouton = [&f](const char* nom, const char* texte, int x, TBitBtnKind genre, int ordre) {
        TBitBtn& b = f.Add<TBitBtn>(nom, &f);
        b.SetBounds(x, 8, 75, 21);
        b.SetKind(genre);
        b.SetCaption(texte);
        b.TabOrder = ordre;
        return &b;
    };
    f.Valider = bouton("Valider", "&OK", 58, TBitBtnKind::bkOK, 1);
    f.Valider->Default = true;
    f.Annuler = bouton("Annuler", "Annuler", 144, TBitBtnKind::bkCancel, 2);
    f.Annuler->Cancel = true;

    f.SetActiveControl(f.edQte);
    f.OnCreate = [&f](TObject* s) { f.FormCreate(s); };
    f.OnCloseQuery = [&f](TObject* s, bool& c) { f.FormCloseQuery(s, c); };
}
