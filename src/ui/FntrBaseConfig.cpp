// The configuration files: new, load, merge, save, save under a name, quit and the close query.
#include "ui/FntrBase.h"

void TFntrPrinc::FormCloseQuery(TObject* /*Sender*/, bool& CanClose) {
    CanClose = true;
}

void TFntrPrinc::ActionNouvConfExecute(TObject* /*Sender*/) {}

void TFntrPrinc::ActionLitConfExecute(TObject* /*Sender*/) {}

void TFntrPrinc::ActionFusionnerExecute(TObject* /*Sender*/) {
    ActionLitConfExecute(nullptr);
}

void TFntrPrinc::ActionEnrgConfExecute(TObject* /*Sender*/) {}

void TFntrPrinc::ActionEnrgConfSousExecute(TObject* /*Sender*/) {}

void TFntrPrinc::ActionQuitterExecute(TObject* /*Sender*/) {
    Close();
}

bool TFntrPrinc::EnregistreConf(const std::string& /*Fichier*/) {
    return false;
}

bool TFntrPrinc::EnregistreConfSous() {
    return false;
}
