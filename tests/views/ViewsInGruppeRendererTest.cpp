// The group-list entry renderer in a virtual list: title colours, the
// subtitle that collapses when empty (also in a reused renderer), and the line
// weights of the device class.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/store/PersistenzManager.h"
#include "platform/ui/Collection.h"
#include "platform/ui/Density.h"
#include "platform/ui/Group.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutManager.h"
#include "platform/ui/Line.h"
#include "platform/ui/List.h"
#include "views/ViewsInGruppeRenderer.h"

namespace fm::test {
namespace {

// Each round delivers queued events and then forces a layout pass, so work queued by one pass is
// picked up in the next round. Three rounds is a fixed number, not a wait until nothing is
// pending.
void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        ui::LayoutManager::instance().validateNow();
    }
}

// A window with a virtual list of group-list entries, on a store of the given class.
struct EintragsListe {
    explicit EintragsListe(RecordList eintraege, const char* klasse = "telefon", int hoehe = 800)
        : store(dir.path().toStdString()), daten(std::move(eintraege)) {
        // Pins the scale before anything is laid out, so that the height checks, such as "more
        // than 20", start from the same scale in every test.
        ui::Density::setScale(1.0);
        // Set before the data provider is attached, because the renderers are handed this store
        // and their line weights depend on the class in it.
        store.setProperty("geraeteKlasse", klasse);
        liste = new ui::List;
        liste->setPercentWidth(100);
        liste->setPercentHeight(100);
        liste->setUseVirtualLayout(true);
        liste->setItemRendererFactory([this] { return new ViewsInGruppeRenderer(store); });
        fenster.addElement(liste);
        fenster.resize(600, hoehe);
        fenster.show();
        liste->setDataProvider(&daten);
        settle();
    }
    // The destructor body runs before the members are destroyed, so the list lets go of `daten`
    // while both still exist.
    ~EintragsListe() { liste->setDataProvider(nullptr); }
    ViewsInGruppeRenderer* at(int i) const { return qobject_cast<ViewsInGruppeRenderer*>(liste->elementAt(i)); }

    // The order of the members matters: `store` is built from the path of `dir`. Destruction runs
    // in reverse, so `fenster` goes before `daten` and `store`, and the directory goes last.
    QTemporaryDir dir;
    persistenzManager store;
    ui::RecordCollection daten;
    ui::VGroup fenster;
    ui::List* liste;
};

Record eintrag(const char* titel, const char* subtitel = "") {
    return Record{{"ViewTitel", titel}, {"ViewID", titel}, {"ViewSubtitel", subtitel}};
}

TEST(ViewsInGruppeRenderer, ColoursTheTitleByItsLetterWithBlackForBAndNone) {
    // A null letter leaves the field out of the record, while "" stores it empty. Both must give
    // black, as must "q", a letter with no colour of its own.
    const std::pair<const char*, QColor> faelle[] = {
        {"b", QColor("#000000")}, {nullptr, QColor("#000000")}, {"r", QColor("#ec0000")}, {"y", QColor("#FFAB00")},
        {"g", QColor("#00b050")}, {"o", QColor("#F44E1B")},     {"", QColor("#000000")},  {"q", QColor("#000000")}};
    RecordList eintraege;
    for (const auto& [b, farbe] : faelle) {
        Record r = eintrag("Titel");
        if (b) setzeFeld(r, "TitelFarbe", b);
        eintraege.push_back(r);
    }
    EintragsListe l(eintraege);
    for (size_t i = 0; i < std::size(faelle); ++i) {
        ASSERT_NE(l.at(int(i)), nullptr) << i;
        EXPECT_EQ(l.at(int(i))->TitelLabel->styleColor("color"), faelle[i].second) << (faelle[i].first ? faelle[i].first : "none");
    }
}

TEST(ViewsInGruppeRenderer, AnEmptySubtitleTakesNoHeightAndAReusedViewShowsTheNextInFull) {
    // The list shows one entry at a time, so scrolling hands the same
    // renderer the next entry.
    EintragsListe l({eintrag("Ohne Untertitel"), eintrag("Mit Untertitel", "Ein Untertitel")}, "telefon", 10);
    ViewsInGruppeRenderer* r = l.at(0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Subtitel->actualHeight(), 0);
    // The height of the row without a subtitle is the baseline for both later comparisons: if it
    // were 40, the row with a subtitle would have to exceed 60.
    const double ohne = l.liste->elementHeight(0);

    l.liste->setVerticalScrollPosition(l.liste->elementY(1));
    settle();
    ASSERT_EQ(l.at(1), r) << "precondition: the renderer was reused";
    EXPECT_EQ(r->Subtitel->text(), "Ein Untertitel");
    EXPECT_GT(r->Subtitel->actualHeight(), 20);
    EXPECT_GT(l.liste->elementHeight(1), ohne + 20);

    // Scrolling back tests the other direction: the renderer that has just shown a subtitle must
    // collapse it again and return to the baseline height, with nothing left over from the
    // previous entry.
    l.liste->setVerticalScrollPosition(0);
    settle();
    ASSERT_EQ(l.at(0), r);
    EXPECT_EQ(r->Subtitel->actualHeight(), 0);
    EXPECT_DOUBLE_EQ(l.liste->elementHeight(0), ohne);
}

TEST(ViewsInGruppeRenderer, LineWeightsFollowTheDeviceClass) {
    struct Fall {
        const char* klasse;
        double leer, trenn;
    };
    for (const Fall f : {Fall{"telefon", 5, 1}, Fall{"tablet", 10, 2}}) {
        // Each class gets its own list and store, so the tablet case cannot pick up renderers made
        // for the phone.
        EintragsListe l({eintrag("Eins")}, f.klasse);
        ViewsInGruppeRenderer* r = l.at(0);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->leerZeile->weight(), f.leer) << f.klasse;
        EXPECT_EQ(r->leerZeileVariabel->weight(), f.leer) << f.klasse;
        EXPECT_EQ(r->trennLinie->weight(), f.trenn) << f.klasse;
        // The weight alone does not show that the line has room: on a tablet, a weight of 2 also
        // needs a laid-out height of at least 2.
        EXPECT_GE(r->trennLinie->actualHeight(), f.trenn) << f.klasse;
    }
}

}  // namespace
}  // namespace fm::test
