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
    f.edQte->OnChange = [&f](TObject* s) { f.edQteChange(s); };

    f.Valider = &f.Add<TBitBtn>("Valider", &f);
    f.Valider->SetBounds(58, 8, 75, 21);
    f.Valider->SetKind(TBitBtnKind::bkOK);
    f.Valider->SetCaption("&OK");
    f.Valider->Default = true;
    f.Valider->TabOrder = 1;

    f.Annuler = &f.Add<TBitBtn>("Annuler", &f);
    f.Annuler->SetBounds(144, 8, 75, 21);
    f.Annuler->SetKind(TBitBtnKind::bkCancel);
    f.Annuler->SetCaption("Annuler");
    f.Annuler->Cancel = true;
    f.Annuler->TabOrder = 2;

    f.SetActiveControl(f.edQte);
    f.OnCreate = [&f](TObject* s) { f.FormCreate(s); };
    f.OnCloseQuery = [&f](TObject* s, bool& c) { f.FormCloseQuery(s, c); };
}
