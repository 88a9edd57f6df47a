/*
 * Builds the search dialog: a fixed dialog that stays on top, with a text field whose edits go to
 * txChercheChange, a close button and a search button wired to SuivantClick. The focus starts in
 * the text field.
 */
#include "ui/Chercher.h"

void DecritFntrCherche(TFntrCherche& f) {
    f.Name = "FntrCherche";
    f.SetCaption("");
    f.SetClientSize(310, 115);
    f.BorderStyle = TFormBorderStyle::bsDialog;
    f.FormStyle = TFormStyle::fsStayOnTop;
    f.Position = TPosition::poScreenCenter;
    f.OnCreate = [&f](TObject* s) { f.FormCreate(s); };
    f.OnShow = [&f](TObject* s) { f.FormShow(s); };

    // The caption is left empty here.
    f.lbCherche = &f.Add<TLabel>("lbCherche", &f);
    f.lbCherche->SetBounds(24, 16, 0, 0);

    f.txCherche = &f.Add<TEdit>("txCherche", &f);
    f.txCherche->SetBounds(24, 40, 267, 21);
    f.txCherche->TabOrder = 0;
    f.txCherche->OnChange = [&f](TObject* s) { f.txChercheChange(s); };

    f.Fermer = &f.Add<TBitBtn>("Fermer", &f);
    f.Fermer->SetBounds(24, 75, 75, 30);
    f.Fermer->SetKind(TBitBtnKind::bkClose);
    f.Fermer->SetCaption("&Fermer");
    f.Fermer->TabOrder = 1;

    f.Suivant = &f.Add<TBitBtn>("Suivant", &f);
    f.Suivant->SetBounds(192, 75, 99, 30);
    // The kind supplies the stock retry look, and the next line replaces its caption with
    // "Rechercher".
    f.Suivant->SetKind(TBitBtnKind::bkRetry);
    f.Suivant->SetCaption("Rechercher");
    f.Suivant->TabOrder = 2;
    f.Suivant->OnClick = [&f](TObject* s) { f.SuivantClick(s); };

    f.SetActiveControl(f.txCherche);
}
