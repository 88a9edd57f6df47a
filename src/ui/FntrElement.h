#pragma once
// The entry editor: the fields of one catalogue entry, added, changed or viewed.
#include <memory>
#include <string>

#include "toolkit/Dialogs.h"
#include "toolkit/Forms.h"
#include "toolkit/StdCtrls.h"

struct TElement;
class TJPEGImage;

// The mode in which the editor is shown; set by the command that opens it.
enum TActionElement { Ajout, Modif, Edit };
extern TActionElement ModeEdition;
// The photo file name of the entry in the editor: "El" + Id + ".jpg".
extern std::string NomPhoto;

class TFntrElem : public TForm {
public:
    TFntrElem();
    ~TFntrElem() override;

    // ---- Controls (the form description builds them; the form owns them).
    TRadioButton *Materiel = nullptr, *Alimentation = nullptr;
    TLabel *Label4 = nullptr, *Label1 = nullptr, *Label2 = nullptr, *edType = nullptr, *Label5 = nullptr,
           *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr;
    TEdit *edCategorie = nullptr, *edDesign = nullptr, *edMarque = nullptr, *edRef = nullptr,
          *edPoids = nullptr, *edVolume = nullptr, *edEtat = nullptr;
    TGroupBox* Nutrition = nullptr;
    TLabel *Label3 = nullptr, *Label9 = nullptr, *Label10 = nullptr, *Label11 = nullptr;
    TEdit *edEnergie = nullptr, *edGlucides = nullptr, *edLipides = nullptr, *edProteines = nullptr;
    TMemo* meCmt = nullptr;
    TButton* Annuler = nullptr;
    TBitBtn* Photo = nullptr;
    TBitBtn* LienWEB = nullptr;
    TButton* Valider = nullptr;
    TOpenPictureDialog* OpenPictureDialog = nullptr;

    // The entry shown or edited; after an accepted add, the new last entry of Elements.
    TElement* ElementEdite = nullptr;

    // Add mode: shows the editor for a new entry of the category path; true when it closed with OK.
    bool SaisitElement(const std::string& Categorie);
    // Height, nutrition group and caption after the kind of entry.
    void AdapteFenetre();

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void MaterielChange(TObject* Sender);
    void edDesignEnter(TObject* Sender);
    void edDesignExit(TObject* Sender);
    void edDesignKeyPress(TObject* Sender, char& Key);
    void edPoidsChange(TObject* Sender);
    void edVolumeChange(TObject* Sender);
    void ValiderClick(TObject* Sender);
    void AnnulerClick(TObject* Sender);
    void PhotoMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void LienWEBMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

    // ---- State of one showing (read by the tests).
    std::string LienCourant;               // the web address being edited
    int32_t NouvelId = 0;                  // the Id drawn for a new entry
    bool PhotoModifiee = false;            // a new picture was chosen during this showing
    std::unique_ptr<TJPEGImage> PhotoJpeg; // only while the photo file is written

private:
    void ChoisitPhoto();
    void MontrePhotoEnregistree();
    void MontreFntrPhoto();
    void EcritPhoto();
};

extern TFntrElem* FntrElem;

void DecritFntrElem(TFntrElem& f);

// The live filter of the numeric edit boxes: after a change the text must read as a number, else the
// character before the caret goes and the caret steps back. Gives whether the text read, and its value.
bool FiltreNombre(TEdit& ed, long double& valeur);

// A comment as the memo shows it (each byte 0 a CR LF) and as the catalogue keeps it (each line break,
// CR LF, lone LF or lone CR, a byte 0).
std::string CommentaireAffiche(const std::string& stocke);
std::string CommentaireStocke(const std::string& affiche);
// A weight as stored: to the nearest tenth of a gram, a half going to the even tenth.
long double PoidsArrondi(long double grammes);
