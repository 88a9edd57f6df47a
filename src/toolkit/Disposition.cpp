/*
 * Computes pixel rectangles for a container's children. A tool bar lines its visible children up
 * from the left. Any other parent first cuts aligned children off a shrinking remaining rectangle
 * inside the panel's bevel margin, in the order top, bottom, left, right, client. It then places
 * the unaligned children from their recorded bounds, moved or stretched by their anchors.
 * EtendueEnfants uses the same kinds of children to give the size a scrolling parent needs, and
 * both take callbacks for the recorded bounds and for whether the widget set shows a child.
 */
#include "toolkit/Disposition.h"

#include <algorithm>

#include "toolkit/ComCtrls.h"
#include "toolkit/ExtCtrls.h"

namespace {

// A maxi of 0 or less means no upper limit; the result is never below mini or 0. Examples:
// Borne(50, 10, 0) gives 50 and Borne(-5, -3, 20) gives 0.
int Borne(int v, int mini, int maxi) {
    if (maxi > 0) v = std::min(v, maxi);
    return std::max(v, std::max(mini, 0));
}

int Largeur(const TControl& c, int v) {
    return Borne(v, c.MinWidth, c.MaxWidth);
}
int Hauteur(const TControl& c, int v) {
    return Borne(v, c.MinHeight, c.MaxHeight);
}

// One axis of a control placed by its bounds: the anchors decide which distances it keeps.
void Axe(bool debut, bool fin, int pos, int taille, int ecart, int& outPos, int& outTaille) {
    // ecart is how much the parent grew (negative when it shrank). With ecart 40: anchored on both
    // sides, the size grows by 40; on the end side only, the control moves by 40; on neither side,
    // it moves by 20 and stays centred; on the start side only, nothing changes.
    outPos = pos;
    outTaille = taille;
    if (debut && fin)
        outTaille = taille + ecart;
    else if (fin)
        outPos = pos + ecart;
    else if (!debut)
        outPos = pos + ecart / 2;
}

// A tool bar lines its buttons up from the left; separators leave their width free.
std::vector<TPlacement> DisposeBarre(const TToolBar& barre, int hauteur,
                                     const std::function<bool(const TControl&)>& montre) {
    std::vector<TPlacement> r;
    int x = 0;
    int h = barre.ButtonHeight;
    // Buttons are centred vertically, e.g. a bar height of 30 with ButtonHeight 22 gives y 4; a
    // bar shorter than the buttons puts them at y 0.
    int y = std::max(0, (hauteur - h) / 2);
    for (auto& e : barre.Controls()) {
        TControl* c = e.get();
        if (!c->Visible() || !montre(*c)) continue;
        auto* b = dynamic_cast<TToolButton*>(c);
        // A separator keeps its own width, or 8 when it has none; other tool buttons take the
        // bar's ButtonWidth.
        int w = b && b->IsSeparator() ? (c->Width() > 0 ? c->Width() : 8) : barre.ButtonWidth;
        // A child that is not a tool button keeps its own width when it is positive.
        if (!b && c->Width() > 0) w = c->Width();
        r.push_back({c, {x, y, x + w, y + h}});
        x += w;
    }
    return r;
}

} // namespace

// Each bevel that is not bvNone adds BevelWidth, e.g. a raised outer and a lowered inner bevel of
// width 2 give 4; any parent that is not a panel gives 0.
int MargeAlignement(const TWinControl& parent) {
    auto* p = dynamic_cast<const TPanel*>(&parent);
    if (!p) return 0;
    int m = 0;
    if (p->BevelOuter != TPanelBevel::bvNone) m += p->BevelWidth;
    if (p->BevelInner != TPanelBevel::bvNone) m += p->BevelWidth;
    return m;
}

std::vector<TPlacement> Dispose(const TWinControl& parent, int largeur, int hauteur,
                                const std::function<TAncrage(const TControl&)>& ancrage,
                                const std::function<bool(const TControl&)>& montre) {
    if (auto* barre = dynamic_cast<const TToolBar*>(&parent)) return DisposeBarre(*barre, hauteur, montre);
    std::vector<TPlacement> r;
    int m = MargeAlignement(parent);
    // The max keeps right and bottom from falling before left and top when the area is smaller
    // than twice the margin, so the remaining width and height never go negative.
    TRect reste{m, m, std::max(m, largeur - m), std::max(m, hauteur - m)};
    auto visibles = [&](TAlign a) {
        std::vector<TControl*> v;
        for (auto& e : parent.Controls())
            if (e->Align == a && e->Visible() && montre(*e)) v.push_back(e.get());
        return v;
    };
    // An aligned control keeps its own height (or width) even when the parent is smaller: it is cut, or
    // scrolled in a scroll box.
    for (TControl* c : visibles(TAlign::alTop)) {
        int h = Hauteur(*c, c->Height());
        r.push_back({c, {reste.Left, reste.Top, reste.Left + Largeur(*c, reste.Width()), reste.Top + h}});
        reste.Top += h;
    }
    for (TControl* c : visibles(TAlign::alBottom)) {
        int h = Hauteur(*c, c->Height());
        r.push_back(
            {c, {reste.Left, reste.Bottom - h, reste.Left + Largeur(*c, reste.Width()), reste.Bottom}});
        reste.Bottom -= h;
    }
    for (TControl* c : visibles(TAlign::alLeft)) {
        int w = Largeur(*c, c->Width());
        r.push_back({c, {reste.Left, reste.Top, reste.Left + w, reste.Top + Hauteur(*c, reste.Height())}});
        reste.Left += w;
    }
    for (TControl* c : visibles(TAlign::alRight)) {
        int w = Largeur(*c, c->Width());
        r.push_back({c, {reste.Right - w, reste.Top, reste.Right, reste.Top + Hauteur(*c, reste.Height())}});
        reste.Right -= w;
    }
    // Client children all get the same leftover rectangle, so several of them overlap.
    for (TControl* c : visibles(TAlign::alClient))
        r.push_back({c,
                     {reste.Left, reste.Top, reste.Left + Largeur(*c, reste.Width()),
                      reste.Top + Hauteur(*c, reste.Height())}});
    for (TControl* c : visibles(TAlign::alNone)) {
        TAncrage a = ancrage(*c);
        int x, y, w, h;
        // Example: recorded Left 10 and width 80 with a parent width of 200, now 260, anchored
        // left and right: x stays 10 and w becomes 140.
        Axe(c->Anchors & akLeft, c->Anchors & akRight, a.Conception.Left, a.Conception.Width(),
            largeur - a.LargeurParent, x, w);
        Axe(c->Anchors & akTop, c->Anchors & akBottom, a.Conception.Top, a.Conception.Height(),
            hauteur - a.HauteurParent, y, h);
        // Min and max apply after the anchors, so a control stretched between both sides stops
        // growing at MaxWidth.
        w = Largeur(*c, w);
        h = Hauteur(*c, h);
        r.push_back({c, {x, y, x + w, y + h}});
    }
    return r;
}

TPoint EtendueEnfants(const TWinControl& parent, const std::function<TAncrage(const TControl&)>& ancrage,
                      const std::function<bool(const TControl&)>& montre) {
    // Top and bottom children add their heights and left and right children add their widths;
    // unaligned ones push the extent to their recorded right and bottom edges, and client children
    // add nothing. Example: alTop children of height 20 and 30 and one unaligned control ending at
    // 40 give a height of 50.
    int hauts = 0, larges = 0, x = 0, y = 0;
    for (auto& e : parent.Controls()) {
        const TControl& c = *e;
        if (!c.Visible() || !montre(c)) continue;
        switch (c.Align) {
        case TAlign::alTop:
        case TAlign::alBottom:
            hauts += c.Height();
            break;
        case TAlign::alLeft:
        case TAlign::alRight:
            larges += c.Width();
            break;
        case TAlign::alClient:
            break;
        case TAlign::alNone: {
            TRect b = ancrage(c).Conception;
            x = std::max(x, b.Right);
            y = std::max(y, b.Bottom);
            break;
        }
        }
    }
    return {std::max(x, larges), std::max(y, hauts)};
}
