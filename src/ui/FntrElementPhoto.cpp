// The entry editor's photo and web-link buttons, and the photo file written on validation.
#include "inventory/Donnees.h"
#include "runtime/Fichiers.h"
#include "ui/AffPhoto.h"
#include "ui/FntrElement.h"
#include "ui/OuvreDoc.h"

namespace {

// Loads the file into the photo window's image; false, after an error dialog, when it cannot be read.
bool ChargePhoto(const std::string& chemin) {
    TPicture image;
    try {
        image.LoadFromFile(chemin);
    } catch (const std::exception& e) {
        MessageDlg(e.what(), mtError, {mbOK});
        return false;
    }
    // The window's image changes only after a successful load; after an error it keeps its
    // previous picture.
    FntrPhoto->Image->SetPicture(image);
    return true;
}

void Place(const TRect& r) {
    FntrPhoto->Image->SetBounds(r.Left, r.Top, r.Width(), r.Height());
}

} // namespace

void TFntrElem::PhotoMouseUp(TObject* /*Sender*/, TMouseButton Button, TShiftState /*Shift*/, int /*X*/,
                             int /*Y*/) {
    // This checks the file on disk, so a picture chosen but not yet written does not count as
    // saved.
    const bool enregistree = FichierExiste(RepImages + NomPhoto);
    switch (ModeEdition) {
    case Ajout:
        ChoisitPhoto();
        break;
    case Modif:
        // A right click always picks a new picture. A left click shows the saved one, or picks one
        // when none is saved.
        if (Button == TMouseButton::mbRight || !enregistree)
            ChoisitPhoto();
        else
            MontrePhotoEnregistree();
        break;
    case Edit:
        // In view mode the picker never opens; without a saved file the click does nothing.
        if (enregistree) MontrePhotoEnregistree();
        break;
    }
}

void TFntrElem::ChoisitPhoto() {
    if (!OpenPictureDialog->Execute()) return;
    if (!ChargePhoto(OpenPictureDialog->FileName)) return;
    const TPicture& p = FntrPhoto->Image->Picture();
    Place(PlacementAjuste(p.Width(), p.Height()));
    // The flag is set only after a file loads; a cancelled dialog or a load error leaves it
    // unchanged.
    PhotoModifiee = true;
    MontreFntrPhoto();
}

void TFntrElem::MontrePhotoEnregistree() {
    if (!ChargePhoto(RepImages + NomPhoto)) return;
    const TPicture& p = FntrPhoto->Image->Picture();
    Place(PlacementCentre(p.Width(), p.Height()));
    MontreFntrPhoto();
}

void TFntrElem::MontreFntrPhoto() {
    // The photo window opens 10 pixels right of the editor, level with its top, as a square of
    // side CotePhoto.
    FntrPhoto->SetBounds(Left() + Width() + 10, Top(), CotePhoto, CotePhoto);
    FntrPhoto->SetCaption(edDesign->Text());
    FntrPhoto->Show();
}

void TFntrElem::EcritPhoto() {
    // The image control's picture at the control's size: the chosen picture as fitted.
    struct Libere {
        std::unique_ptr<TJPEGImage>& jpeg;
        // The guard empties PhotoJpeg on every way out, including a throw from saving.
        ~Libere() { jpeg.reset(); }
    } libere{PhotoJpeg};
    const TImage& image = *FntrPhoto->Image;
    PhotoJpeg = std::make_unique<TJPEGImage>();
    PhotoJpeg->SetSize(image.Width(), image.Height());
    // Drawing at the control's size gives the stored JPEG the fitted dimensions, not those of the
    // source file.
    PhotoJpeg->Canvas().StretchDraw({0, 0, image.Width(), image.Height()}, image.Picture().Bitmap());
    if (!DossierExiste(RepImages)) CreeDossier(RepImages);
    PhotoJpeg->CompressionQuality = 75;
    PhotoJpeg->ProgressiveEncoding = false;
    PhotoJpeg->GrayScale = false;
    EnregistrePhoto(*PhotoJpeg, RepImages + NomPhoto);
}

void TFntrElem::LienWEBMouseUp(TObject* /*Sender*/, TMouseButton Button, TShiftState /*Shift*/, int /*X*/,
                               int /*Y*/) {
    // An empty link or a right click edits the link, and the edit is kept only on OK. A left click
    // on a set link opens it; other buttons do nothing.
    if (LienCourant.empty() || Button == TMouseButton::mbRight) {
        std::string lien = LienCourant;
        if (InputQuery("Lien vers un site WEB", "Adresse du lien", lien)) LienCourant = lien;
    } else if (Button == TMouseButton::mbLeft) {
        OuvreLien(LienCourant);
    }
}
