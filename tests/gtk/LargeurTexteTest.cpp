// Widths of texts reckoned from pairs of characters agree with Pango's layout of the whole text, in the
// program's face at two sizes: kerning, the letters the font joins, accents, spaces, and the texts that
// are laid out in full (other scripts, combining accents, tabs, line breaks, bytes that are not UTF-8).
#include "TestGtk.h"

#include <random>
#include <string>
#include <vector>

#include "toolkit/Canvas.h"
#include "toolkit/gtk/LargeurTexte.h"

namespace {

int LargeurPango(PangoLayout* l, const std::string& texte) {
    pango_layout_set_text(l, texte.data(), static_cast<int>(texte.size()));
    PangoRectangle r;
    pango_layout_get_pixel_extents(l, nullptr, &r);
    return r.width;
}

// Texts drawn from Latin letters, digits, punctuation and spaces, the same for every run.
std::vector<std::string> TextesAuHasard() {
    const std::vector<std::string> signes = {
        "a", "e", "f", "f", "i", "l", "j", "o", "r", "t", "v", "w", "y", "A", "T", "V", "W", "Y", "L", "P",
        "1", "7", " ", " ", ".", ",", "-", "'", "/", "(", "é", "è", "à", "ç", "ô", "É", "œ", "Œ", "ß", "Ÿ"};
    std::mt19937 hasard(15);
    std::vector<std::string> r;
    for (int i = 0; i < 400; ++i) {
        std::string t;
        for (size_t n = 1 + hasard() % 40; n > 0; --n)
            t += signes[hasard() % signes.size()];
        r.push_back(t);
    }
    return r;
}

TEST_F(TestGtk, TextWidthsFromPairsAgreeWithPangosLayoutOfTheWholeText) {
    std::vector<std::string> textes = {"",
                                       "a",
                                       "Article 1234",
                                       "AVAT To Wa Ly",
                                       "office affluent fjord",
                                       "Ffi ffl ff. Aff Afl",
                                       "Crème brûlée à l'œuf",
                                       "  deux  espaces ",
                                       "日本語 mêlé",
                                       "e\xCC\x81t\xC3\xA9",
                                       "Tab\tulé",
                                       "deux\nlignes",
                                       "\xC2\xAD"
                                       "coupure"};
    // Bytes that are not UTF-8 show as replacement characters.
    textes.push_back("caf\xE9 cr\xC3");
    textes.push_back(std::string("a\0b", 3));
    for (const std::string& t : TextesAuHasard())
        textes.push_back(t);
    GtkWidget* vue = gtk_tree_view_new();
    g_object_ref_sink(vue);
    for (const char* police : {"8", "10"}) {
        PangoFontDescription* d = pango_font_description_from_string(
            (std::string(TCairoCanvas::DefaultFace) + " " + police).c_str());
        gtk_widget_modify_font(vue, d);
        pango_font_description_free(d);
        PangoContext* contexte = gtk_widget_create_pango_context(vue);
        TLargeurTexte largeurs(contexte);
        PangoLayout* l = pango_layout_new(contexte);
        g_object_unref(contexte);
        for (int tour = 0; tour < 2; ++tour)
            for (const std::string& t : textes)
                EXPECT_EQ(largeurs.Pixels(t), LargeurPango(l, TexteAffichable(t)))
                    << police << " '" << t << "'";
        g_object_unref(l);
    }
    g_object_unref(vue);
}

} // namespace
