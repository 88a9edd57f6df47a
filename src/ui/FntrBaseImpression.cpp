// The main window's print commands: printer set-up, preview, print.
#include "printing/Impression.h"
#include "toolkit/Printer.h"
#include "ui/FntrBase.h"
#include "ui/FntrImpr.h"

void TFntrPrinc::ActionImprimanteExecute(TObject* /*Sender*/) {
    PrinterSetupDialog->Execute();
}

void TFntrPrinc::ActionPrevisuExecute(TObject* /*Sender*/) {
    FntrImpr->ShowModal();
}

void TFntrPrinc::ActionImprimerExecute(TObject* /*Sender*/) {
    TPrinter& imprimante = Printer();
    // A queue added since the list was read is welcome; without any, nothing is drawn.
    if (imprimante.PrinterIndex() < 0) imprimante.Refresh();
    if (imprimante.PrinterIndex() < 0) throw EPrinter("Aucune imprimante n'est configurée.");

    imprimante.SetOrientation(TPrinterOrientation::poPortrait);
    HauteurMm = EchelleImprimante(PxMmX, PxMmY);
    FntrImpr->NumPage = 1;

    imprimante.BeginDoc();
    try {
        FntrImpr->ImprimeConfig(imprimante.Canvas(), 'I');
        imprimante.EndDoc();
    } catch (...) {
        // No half document reaches the queue; the application tells the user why.
        imprimante.Abort();
        throw;
    }
}
