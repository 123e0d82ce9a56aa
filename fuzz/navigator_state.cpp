// The persisted navigator state read back at the start of the tabbed frame:
// the input is the stored value's text (or, when it is no value, a text
// value), and the frame must start with some stack on every tab.

#include <QApplication>
#include <QWidget>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzEntry.h"
#include "platform/store/PersistenzManager.h"
#include "platform/store/ValueCodec.h"
#include "platform/ui/frame/TabbedViewNavigatorApplication.h"
#include "platform/ui/frame/View.h"
#include "platform/ui/frame/ViewNavigator.h"
#include "platform/ui/frame/ViewRegistry.h"

namespace {

namespace fs = std::filesystem;

class Merker : public fm::ui::View {
public:
    using View::View;
};

void einmalQt() {
    static QApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz_navigator_state";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    (void)app;
}

// A folder for the process; the state is only set, never saved, so the
// folder stays empty.
const fs::path& ordner() { return fuzz::prozessOrdner(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    einmalQt();
    const std::string text(reinterpret_cast<const char*>(data), size);
    static fm::persistenzManager store(ordner());
    store.setProperty(fm::ui::TabbedViewNavigatorApplication::navigatorStateKey,
                      fm::store::dekodiere(text).value_or(fm::Value{text}));
    {
        QWidget host;
        auto* frame = new fm::ui::TabbedViewNavigatorApplication(&host);
        frame->viewRegistry().add<Merker>("Merker");
        frame->setStateStore(store);
        frame->setPersistNavigatorState(true);
        for (const char* n : {"Tab1", "Tab2"}) {
            auto* nav = new fm::ui::ViewNavigator(frame);
            nav->setObjectName(n);
            nav->setFirstView("Merker");
            frame->addNavigator(nav);
        }
        frame->start();
        for (auto* nav : frame->navigators())
            if (nav->stack().isEmpty()) std::abort();
        if (frame->selectedIndex() < 0 || frame->selectedIndex() >= frame->navigators().size()) std::abort();
        frame->navigatorState();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    store.setProperty(fm::ui::TabbedViewNavigatorApplication::navigatorStateKey, fm::Value{});
    return 0;
}
