// Exchanging entries with their photos: export of the selected entries, import of an export file.
#include "ui/FntrBase.h"

void TFntrPrinc::ActionImportElemExecute(TObject* /*Sender*/) {}

void TFntrPrinc::ActionExportElemExecute(TObject* /*Sender*/) {}
