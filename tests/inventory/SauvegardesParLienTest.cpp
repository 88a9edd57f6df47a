// The catalogue and configurations kept elsewhere through symbolic links (a synced folder), and files
// readable by their owner only: what a save writes, keeps and leaves beside them.
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

#include "OutilsTest.h"
#include "inventory/FichierConfig.h"
#include "inventory/FichierElements.h"
#include "runtime/Fichiers.h"
#include "toolkit/ListView.h"
#include "toolkit/TreeView.h"

using namespace outils;

namespace {

mode_t Mode(const std::string& chemin) {
    struct stat st;
    return ::lstat(chemin.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

class SauvegardesParLienTest : public TestInventaire {};

// Both files lie in a synced folder, readable by their owner only, and the data folder holds links to
// them: each save writes the synced file, the link stays, the mode too, and the previous content is kept
// whole, as privately, in a plain backup beside the link.
TEST_F(SauvegardesParLienTest, SavesThroughALinkWriteTheLinkedFileAndKeepTheLinkAndTheMode) {
    Elements = {TElement{.Genre = 1, .Id = 7, .Designation = "Tente", .Categorie = "Abri", .Poids = 1290}};
    TTreeView arbo;
    arbo.Items().AddChildObject(arbo.Items().AddChild(nullptr, "Abri"), "Tente", &Elements[0]);
    TListView sac, surSoi;
    NomConf = "Traversée";
    const struct {
        const char* quoi;
        std::string fichier, cible, sauvegarde;
        std::function<void()> enregistre;
        std::string attendu;
    } cas[] = {
        {"the catalogue", Chemin("Elements.txt"), Chemin("sync/catalogue.txt"), Chemin("Elements.bak"),
         [&] { EnregistreElements(arbo); }, LigneElement(Elements[0]) + "\n"},
        {"a configuration", Chemin("sac.trk"), Chemin("sync/sac.trk"), Chemin("sac.bak"),
         [&] { EXPECT_TRUE(EcritConfiguration(Chemin("sac.trk"), sac, surSoi)); }, "Traversée\n1\n**\n"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        EcritFichier(c.cible, "version synchronisée\n");
        fs::permissions(c.cible, fs::perms::owner_read | fs::perms::owner_write);
        fs::create_symlink("sync/" + ExtraitNom(c.cible), c.fichier);
        c.enregistre();
        EXPECT_TRUE(fs::is_symlink(c.fichier));
        EXPECT_EQ(ContenuFichier(c.cible), c.attendu);
        EXPECT_EQ(Mode(c.cible), 0600u);
        EXPECT_FALSE(fs::is_symlink(c.sauvegarde));
        EXPECT_EQ(ContenuFichier(c.sauvegarde), "version synchronisée\n");
        EXPECT_EQ(Mode(c.sauvegarde), 0600u);
    }
    EXPECT_EQ(NomsDuDossier(Chemin("sync")), (std::vector<std::string>{"catalogue.txt", "sac.trk"}));
}

} // namespace
