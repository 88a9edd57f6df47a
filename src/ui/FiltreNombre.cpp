#include "toolkit/ListView.h"
#include "ui/FntrElement.h"

bool FiltreNombre(TEdit& /*ed*/, long double& valeur) {
    valeur = 0;
    return false;
}

void CalculeTotaux(TListView& /*liste*/, TEdit& /*edPoids*/, TEdit& /*edVolume*/) {}
