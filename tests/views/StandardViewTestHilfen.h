#pragma once
// Helpers of the tip-screen tests: an app on fake services in a temporary
// store, the screen on top of the shown tab, rows by number, taps by
// object name.

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "Content/ToolKit.h"
#include "TestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Collection.h"
#include "platform/ui/Density.h"
#include "platform/ui/Group.h"
#include "platform/ui/Scroller.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutManager.h"
#include "platform/ui/List.h"
#include "platform/ui/frame/View.h"
#include "platform/ui/frame/ViewNavigator.h"
#include "views/StandardView.h"
#include "views/StandardViewRenderer.h"

namespace fm::test {

// Runs pending passes, queued calls and deferred deletes.
inline void ruhe() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        flushDeletes();
        ui::LayoutManager::instance().validateNow();
    }
}

// Scrolls the enclosing scroller so that the widget's centre is in view.
inline void zeigeAn(QWidget* w) {
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        auto* sc = qobject_cast<ui::Scroller*>(p);
        if (!sc || !sc->viewport()) continue;
        const double y = ui::Density::toUnits(w->mapTo(sc->viewport(), w->rect().center()).y());
        sc->setVerticalScrollPosition(y - sc->actualHeight() / 2);
        ruhe();
        return;
    }
}

// A real tap: press and release on the widget's centre, after scrolling it
// into view (the click goes to whatever the window shows there).
inline void tippe(QWidget* w) {
    ASSERT_NE(w, nullptr);
    zeigeAn(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    ruhe();
}

struct AppSitzung {
    // `erstStart` false: the disclaimer was accepted in an earlier run.
    explicit AppSitzung(const char* geraet = "phone", bool erstStart = false,
                        BuildEinstellungen e = BuildEinstellungen::build())
        : AppSitzung(std::make_shared<QTemporaryDir>(), geraet, erstStart, std::move(e)) {}
    AppSitzung(std::shared_ptr<QTemporaryDir> d, const char* geraet, bool erstStart, BuildEinstellungen e)
        : dir(std::move(d)) {
        if (!erstStart) {
            persistenzManager s(ordner());
            s.setProperty("startNummer", Value("1"));
            s.save();
        }
        f = std::make_unique<AppFixture>(ordner(), device(geraet), std::move(e));
        f->start();
        ruhe();
    }
    std::filesystem::path ordner() const { return dir->path().toStdString(); }
    persistenzManager store() const { return persistenzManager(ordner()); }

    ui::ViewNavigator* nav() const { return f->app->selectedNavigator(); }
    StandardView* screen() const { return qobject_cast<StandardView*>(nav()->activeView()); }
    // Selects the tab and gives its top screen.
    StandardView* tab(int i) {
        f->app->setSelectedIndex(i);
        ruhe();
        return screen();
    }
    StandardView* push(const char* viewID, const char* zurueck = "x") {
        nav()->pushView("StandardView", Record{{"ViewID", Value(viewID)}, {"ZurueckButton", Value(zurueck)}});
        ruhe();
        return screen();
    }
    template <class T = QWidget>
    T* finde(const char* name) const {
        return f->window->findChild<T*>(QString::fromLatin1(name));
    }

    std::shared_ptr<QTemporaryDir> dir;
    std::unique_ptr<AppFixture> f;
};

// The index of the row with that number in the screen's list; -1 when none.
inline int zeilenIndex(StandardView* s, const char* zeile) {
    for (int i = 0; i < s->viewListeInhalt->length(); ++i)
        if (feld(s->viewListeInhalt->at(i), "Zeile") == zeile) return i;
    return -1;
}

inline StandardViewRenderer* zeile(StandardView* s, const char* nummer) {
    const int i = zeilenIndex(s, nummer);
    return i < 0 ? nullptr : qobject_cast<StandardViewRenderer*>(s->viewListe->elementAt(i));
}

// The first row that satisfies `p`.
template <class P>
StandardViewRenderer* zeileWo(StandardView* s, P p) {
    for (int i = 0; i < s->viewListeInhalt->length(); ++i)
        if (p(s->viewListeInhalt->at(i))) return qobject_cast<StandardViewRenderer*>(s->viewListe->elementAt(i));
    return nullptr;
}

template <class T = QWidget>
T* kind(QWidget* w, const char* name) {
    return w ? w->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

// The file name of the icon an image shows ("Icon_CB_1").
inline QString iconName(const ui::Image* i) {
    if (!i) return {};
    const QString p = i->source().path;
    return p.section('/', -1).section('.', 0, 0);
}

inline std::string text(const persistenzManager& s, const char* key) { return ToolKit::gibGespeichertenText(key, s); }

}  // namespace fm::test
