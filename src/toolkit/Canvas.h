#pragma once

#include "toolkit/Graphics.h"

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>

typedef struct _cairo cairo_t;

class TBitmap;

// A drawing surface in device pixels, with the current font, pen and brush.
// Lines follow the usual convention: LineTo paints up to, not including, its end point;
// a rectangle from (x1, y1) to (x2, y2) covers x1..x2-1 and y1..y2-1.
class TCanvas {
public:
    TFont Font;
    TPen Pen;
    TBrush Brush;

    TCanvas() = default;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;
    virtual ~TCanvas() = default;

    void MoveTo(int32_t x, int32_t y) { PenPos_ = {x, y}; }
    TPoint PenPos() const { return PenPos_; }
    // Line with the pen from the current position; the end point becomes the current position.
    virtual void LineTo(int32_t x, int32_t y) = 0;
    // Outline with the pen (unless clear), inside filled with the brush (unless clear).
    virtual void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    // Fills with the brush colour when the brush is solid.
    virtual void FillRect(const TRect& r) = 0;
    // One line of text, top-left at (x, y); the text box is first filled when the brush is solid.
    virtual void TextOut(int32_t x, int32_t y, const std::string& text) = 0;
    // One line of text at (x, y), clipped to r, on a transparent background.
    virtual void TextRect(const TRect& r, int32_t x, int32_t y, const std::string& text) = 0;
    virtual int32_t TextWidth(const std::string& text) = 0;
    virtual int32_t TextHeight(const std::string& text) = 0;
    // Copies a bitmap at its own size, or stretched over r.
    virtual void Draw(int32_t x, int32_t y, const TBitmap& bitmap) = 0;
    virtual void StretchDraw(const TRect& r, const TBitmap& bitmap) = 0;

    // Back to a fresh canvas's font, pen, brush and position.
    void ResetState();

protected:
    void SetPenPos(TPoint p) { PenPos_ = p; }

private:
    TPoint PenPos_;
};

// The canvas on cairo and Pango: page images, printer pages (PDF), and any cairo surface.
// Coordinates are device pixels of the cairo context's user space; font sizes in points are
// turned into pixels with the resolution given (pixels = points x dpi / 72).
class TCairoCanvas : public TCanvas {
public:
    // Without a context the canvas measures text only (drawing does nothing) until Attach.
    explicit TCairoCanvas(double dpi = 96.0);
    TCairoCanvas(cairo_t* cr, double dpi);
    ~TCairoCanvas() override;

    // Draws on another context from now on (it is referenced, not taken); null detaches.
    void Attach(cairo_t* cr, double dpi);
    cairo_t* Context() const { return Cr_; }
    double Dpi() const { return Dpi_; }

    // From DebuteEnregistrement on, drawing is kept as commands instead of being painted (measures and
    // the pen position still answer at once), for a bitmap that paints its pixels only when they are read.
    void DebuteEnregistrement();
    bool Enregistrement() const { return Enreg_ != nullptr; }
    // Paints the commands kept on the context now attached, then paints directly again.
    void PeintEnregistrement();
    // Drops the commands kept, then paints directly again.
    void AbandonneEnregistrement();
    // Paints the commands kept on another canvas, whose font, pen, brush and position stay its own.
    void RejoueSur(TCairoCanvas& cible) const;
    // Memory held by the commands kept, in bytes.
    size_t OctetsEnregistres() const;

    void LineTo(int32_t x, int32_t y) override;
    void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    using TCanvas::Rectangle;
    void FillRect(const TRect& r) override;
    void TextOut(int32_t x, int32_t y, const std::string& text) override;
    void TextRect(const TRect& r, int32_t x, int32_t y, const std::string& text) override;
    int32_t TextWidth(const std::string& text) override;
    int32_t TextHeight(const std::string& text) override;
    void Draw(int32_t x, int32_t y, const TBitmap& bitmap) override;
    void StretchDraw(const TRect& r, const TBitmap& bitmap) override;

    // The face used when Font.Name is empty, on the screen and in the report alike. The windows' pixel
    // layouts and the report's cells were drawn for the usual narrow sans-serif at 8 and 9 points; this face
    // has its metrics, so a weight such as 1120.0 holds in its column and "Protéines" in its cell.
    static constexpr const char* DefaultFace = "Liberation Sans";

private:
    struct TTexte;
    struct TEnregistrement;
    std::unique_ptr<TTexte> Texte_;
    std::unique_ptr<TEnregistrement> Enreg_;
    cairo_t* Cr_ = nullptr;
    double Dpi_ = 96.0;

    void FillPixels(int32_t x1, int32_t y1, int32_t x2, int32_t y2, TColor color);
    void Garde(uint8_t op, std::initializer_list<int32_t> valeurs, const std::string* texte = nullptr,
               const TBitmap* image = nullptr);
};

// Text as valid UTF-8 on one line: invalid bytes and NULs become U+FFFD.
std::string TexteAffichable(const std::string& text);
