// Saves interrupted by a kill at any moment: a child process saves in a loop and is killed at random;
// after each kill the files must hold complete versions.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <random>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "OutilsTest.h"
#include "inventory/FichierConfig.h"
#include "inventory/FichierElements.h"
#include "runtime/Fichiers.h"
#include "runtime/TexteFichier.h"
#include "toolkit/ListView.h"
#include "toolkit/TreeView.h"

using namespace outils;

namespace {

// What is saved, as versions numbered from 0 up: the test rebuilds the exact content of each one.
struct Sauvegardes {
    std::string fichier, sauvegarde;
    std::function<void(int)> enregistre;              // saves version k
    std::function<std::string(int)> texte;            // the content of version k
    std::function<int(const std::string&)> versionDe; // the version a content claims to be; -1: none
};

class SauvegardesInterrompuesTest : public TestInventaire {
protected:
    static std::string Contenu(const std::string& chemin) {
        std::string c;
        LitFichier(chemin, c);
        return c;
    }

    // The version a content is when it is one complete version; -1 otherwise.
    static int VersionComplete(const Sauvegardes& s, const std::string& contenu) {
        const int v = s.versionDe(contenu);
        return v >= 0 && s.texte(v) == contenu ? v : -1;
    }

    // Starts a child saving versions premiere, premiere + 1... until it is killed, and kills it after a
    // random delay.
    void SauveEtTue(const Sauvegardes& s, int premiere, std::chrono::microseconds delai) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (int k = premiere;; ++k) {
                s.enregistre(k);
                // A save that failed (its message unexpected here): end, so that the parent sees it.
                if (testing::Test::HasFailure()) _exit(1);
            }
        }
        std::this_thread::sleep_for(delai);
        kill(pid, SIGKILL);
        int etat = 0;
        ASSERT_EQ(waitpid(pid, &etat, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(etat)) << "the child stopped saving by itself";
    }

    // After every kill the file is one complete version, never older than after the previous kill; the
    // backup a complete version no newer than the file; nothing else is left but the one temporary file
    // of an interrupted save, and the next save leaves nothing.
    void Interromps(const Sauvegardes& s) {
        s.enregistre(0);
        s.enregistre(0);
        const auto t0 = std::chrono::steady_clock::now();
        s.enregistre(0);
        const auto duree =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);
        const unsigned graine = std::random_device{}();
        SCOPED_TRACE("seed " + std::to_string(graine));
        std::mt19937 aleatoire(graine);
        std::uniform_int_distribution<int64_t> delai(0, 3 * duree.count() + 1000);

        const std::string nom = ExtraitNom(s.fichier), nomBak = ExtraitNom(s.sauvegarde);
        const std::vector<std::string> permis = {nom, nomBak, "." + nom + "~tmp", "." + nomBak + "~tmp"};
        int vue = 0;
        for (int kill = 1; kill <= 30; ++kill) {
            SCOPED_TRACE("kill " + std::to_string(kill));
            SauveEtTue(s, kill * 1000000, std::chrono::microseconds(delai(aleatoire)));
            const int v = VersionComplete(s, Contenu(s.fichier));
            ASSERT_GE(v, vue) << "the file is not a complete version, or an older one";
            const int vBak = VersionComplete(s, Contenu(s.sauvegarde));
            ASSERT_GE(vBak, 0) << "the backup is not a complete version";
            ASSERT_LE(vBak, v);
            vue = v;
            for (const std::string& n : NomsDuDossier(ExtraitChemin(s.fichier)))
                ASSERT_NE(std::find(permis.begin(), permis.end(), n), permis.end()) << n;
        }
        s.enregistre(1);
        EXPECT_EQ(NomsDuDossier(ExtraitChemin(s.fichier)), (std::vector<std::string>{nomBak, nom}));
    }
};

// A large catalogue; version k gives every entry the energy k.
TEST_F(SauvegardesInterrompuesTest, TheCatalogueIsAlwaysComplete) {
    constexpr int N = 10000;
    TTreeView arbo;
    TTreeNode* c = arbo.Items().AddChild(nullptr, "Tout");
    Elements.resize(N);
    for (int i = 0; i < N; ++i) {
        Elements[i] = TElement{.Genre = 1,
                               .Id = i,
                               .Designation = "Article numéro " + std::to_string(i),
                               .Categorie = "Tout",
                               .Poids = i * 0.5L,
                               .Volume = i};
        Elements[i].Commentaire = "Un commentaire d'une longueur moyenne pour l'article " + std::to_string(i);
    }
    for (TElement& e : Elements)
        arbo.Items().AddChildObject(c, e.Designation, &e)->SetImageIndex(ImgElement);
    auto version = [](int k) {
        for (TElement& e : Elements)
            e.Energie = k;
    };
    Sauvegardes s;
    s.fichier = RepDonnees + "Elements.txt";
    s.sauvegarde = RepDonnees + "Elements.bak";
    s.enregistre = [&](int k) {
        version(k);
        EnregistreElements(arbo);
    };
    // Each line around its energy field, so that a version's text is quick to make.
    std::vector<std::pair<std::string, std::string>> autour;
    for (const TElement& e : Elements) {
        const std::string l = LigneElement(e);
        size_t debut = 0;
        for (int tab = 0; tab < 6; ++tab)
            debut = l.find('\t', debut) + 1;
        autour.emplace_back(l.substr(0, debut), l.substr(l.find('\t', debut)) + "\n");
    }
    s.texte = [&](int k) {
        const std::string energie = std::to_string(k);
        std::string t;
        t.reserve(autour.size() * 128);
        for (const auto& [avant, apres] : autour)
            t.append(avant).append(energie).append(apres);
        return t;
    };
    s.versionDe = [](const std::string& contenu) {
        const TChaines champs = Decoupe(contenu.substr(0, contenu.find('\n')), '\t');
        int32_t k = -1;
        return champs.size() > 6 && LitEntier(champs[6], k) ? k : -1;
    };
    Interromps(s);
}

// A configuration of a thousand rows; version k is named "v" and k.
TEST_F(SauvegardesInterrompuesTest, TheConfigurationIsAlwaysComplete) {
    constexpr int N = 1000;
    TListView sac, surSoi;
    Elements.resize(N);
    std::string lignes;
    for (int i = 0; i < N; ++i) {
        Elements[i] = TElement{
            .Genre = 1, .Id = i, .Designation = "Article numéro " + std::to_string(i), .Categorie = "Tout"};
        TListItem* it = (i % 3 ? sac : surSoi).Items().Add();
        it->Data = &Elements[i];
        it->SetCaption(Elements[i].Designation);
        it->SubItems().Add("1");
    }
    auto rangees = [](const TListView& l) {
        std::string t;
        for (int i = 0; i < l.Items().Count(); ++i)
            t += std::to_string(static_cast<TElement*>(l.Items().Item(i)->Data)->Id) + "\t1\t" +
                 l.Items().Item(i)->Caption() + "\n";
        return t;
    };
    const std::string corps = rangees(sac) + "**\n" + rangees(surSoi);
    Sauvegardes s;
    s.fichier = RepDonnees + "rando.trk";
    s.sauvegarde = RepDonnees + "rando.bak";
    s.enregistre = [&](int k) {
        NomConf = "v" + std::to_string(k);
        EcritConfiguration(s.fichier, sac, surSoi);
    };
    s.texte = [&](int k) { return "v" + std::to_string(k) + "\n1\n" + corps; };
    s.versionDe = [](const std::string& contenu) {
        int32_t k = -1;
        return contenu.size() > 1 && contenu[0] == 'v' &&
                       LitEntier(contenu.substr(1, contenu.find('\n') - 1), k)
                   ? k
                   : -1;
    };
    Interromps(s);
}

} // namespace
