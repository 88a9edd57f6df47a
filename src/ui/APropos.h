#pragma once
// The About box: logo, subtitle and version.
#include <string>

#include "toolkit/ExtCtrls.h"
#include "toolkit/Forms.h"
#include "toolkit/StdCtrls.h"

// Built from the description that InitAPropos registers under the class's name.
class TInfosPgm : public TForm {
public:
    TInfosPgm() = default;
    std::string ClassName() const override { return "TInfosPgm"; }

    TImage* Logo = nullptr;
    TLabel* VerPgm = nullptr;
    TLabel* Label2 = nullptr;
    TBitBtn* OK = nullptr;

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    std::string NumVersion() const;
};

extern TInfosPgm* InfosPgm;

// Registers the About box's description with the application's resources; before the windows are created.
void InitAPropos();
// The About box's controls, logo and event bindings.
void DecritInfosPgm(TInfosPgm& f);
