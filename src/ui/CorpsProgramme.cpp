#include "ui/CorpsProgramme.h"

#include "toolkit/Forms.h"
#include "ui/APropos.h"
#include "ui/AffPhoto.h"
#include "ui/Bouffe.h"
#include "ui/Chercher.h"
#include "ui/FntrBase.h"
#include "ui/FntrElement.h"
#include "ui/FntrImpr.h"
#include "ui/QteMat.h"

void CreeFenetres() {
    Application.Initialize();
    // The About box is built from a description the program registers itself: before any window.
    InitAPropos();
    // The main window comes first: its creation handler reads the catalogue before the others exist.
    Application.CreateForm(FntrPrinc);
    Application.CreateForm(FntrElem);
    Application.CreateForm(FntrQte);
    Application.CreateForm(FntrBouffe);
    Application.CreateForm(InfosPgm);
    Application.CreateForm(FntrImpr);
    Application.CreateForm(FntrCherche);
    Application.CreateForm(FntrPhoto);
}

int CorpsProgramme() {
    CreeFenetres();
    Application.Run();
    return 0;
}
