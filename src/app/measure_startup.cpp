// Cold start of `fennimar` to its first painted frame, offscreen, against the
// floor of a bare Qt program (bench/startup_floor): for each start the time
// from just before the process is started until its first paint (as the
// program reports it: --measure-startup), the time until the process has
// exited, and its peak resident memory.
//
//   fennimar_startup [--runs N] [--device NAME] [--app PATH] [--floor PATH] [--compare PATH]
//
// Each run starts new processes, interleaved: the app on a new, empty store
// ("first start": the start page under the first-start notice), the app on
// the store of a user who has accepted the notice ("later start": the start
// page itself; each time on a copy of a store that one earlier start filled,
// so every later start finds the same state), the bare floor and the fair floor
// (--fair). A start that takes longer than 30 s is ended and counts as failed. Without the floor
// program only the app is measured. With --compare a second build of the app
// (e.g. an older one) is started in the same rounds, first and later start.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/store/PersistenzManager.h"
#include "platform/ui/frame/TabbedViewNavigatorApplication.h"

namespace {

long long epochNs() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
}

struct Lauf {
    double paintMs = -1;  // to the first paint; negative when the start failed
    double exitMs = -1;   // to the end of the process
    double rssMiB = -1;   // peak resident memory
};

// One start of `argv[0]` with the arguments given.
Lauf startOnce(const std::vector<std::string>& args) {
    Lauf lauf;
    int pipeFd[2];
    if (pipe(pipeFd) != 0) return lauf;
    const long long before = epochNs();
    const pid_t pid = fork();
    if (pid < 0) return lauf;
    if (pid == 0) {
        dup2(pipeFd[1], STDOUT_FILENO);
        close(pipeFd[0]);
        close(pipeFd[1]);
        // Qt's notes on stderr are not what is measured here.
        if (const int devNull = open("/dev/null", O_WRONLY); devNull >= 0) dup2(devNull, STDERR_FILENO);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFd[1]);
    std::string out;
    char buf[256];
    ssize_t n = 0;
    // Read until the program closes its output; one that hangs is ended.
    const long long frist = before + 30'000'000'000LL;
    for (;;) {
        pollfd p{pipeFd[0], POLLIN, 0};
        const long long rest = (frist - epochNs()) / 1'000'000;
        if (rest <= 0 || poll(&p, 1, static_cast<int>(rest)) == 0) {
            kill(pid, SIGKILL);
            std::fprintf(stderr, "fennimar_startup: '%s' ended after 30 s without finishing\n", args[0].c_str());
            n = -1;
            break;
        }
        if ((n = read(pipeFd[0], buf, sizeof buf)) <= 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    close(pipeFd[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return lauf;
    const long long ended = epochNs();
    const auto pos = out.find("first-paint-epoch-ns ");
    if (n < 0 || pos == std::string::npos || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return lauf;
    const long long painted = std::atoll(out.c_str() + pos + std::strlen("first-paint-epoch-ns "));
    lauf.paintMs = (painted - before) / 1e6;
    lauf.exitMs = (ended - before) / 1e6;
    lauf.rssMiB = usage.ru_maxrss / 1024.0;  // KiB on Linux
    return lauf;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

struct Reihe {
    const char* name;
    std::vector<Lauf> laeufe;

    double med(double Lauf::*feld) const {
        std::vector<double> v;
        for (const Lauf& l : laeufe) v.push_back(l.*feld);
        return median(v);
    }
    double min(double Lauf::*feld) const {
        double m = laeufe.front().*feld;
        for (const Lauf& l : laeufe) m = std::min(m, l.*feld);
        return m;
    }
};

}  // namespace

int main(int argc, char** argv) {
    int runs = 15;
    std::string device = "phone";
    const std::filesystem::path hier = std::filesystem::path(argv[0]).parent_path();
    std::string app = (hier / "fennimar").string();
    std::string floor = (hier / ".." / "bench" / "startup_floor").string();
    std::string vergleich;  // a second app, or none
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--runs") runs = std::max(1, std::atoi(argv[i + 1]));
        else if (key == "--device") device = argv[i + 1];
        else if (key == "--app") app = argv[i + 1];
        else if (key == "--floor") floor = argv[i + 1];
        else if (key == "--compare") vergleich = argv[i + 1];
    }
    const bool mitFloor = access(floor.c_str(), X_OK) == 0;
    const auto base = std::filesystem::temp_directory_path() / ("fennimar-startup-" + std::to_string(getpid()));
    std::filesystem::create_directories(base);
    auto appArgs = [&](const std::string& programm, const std::filesystem::path& store) {
        return std::vector<std::string>{programm, "--measure-startup", "--device", device, "--store", store.string()};
    };

    // A new folder holding the files of `store`.
    auto kopie = [&](const std::filesystem::path& store, const std::string& name) {
        const auto ziel = base / name;
        std::filesystem::copy(store, ziel, std::filesystem::copy_options::recursive);
        return ziel;
    };

    const auto kept = base / "kept";
    const auto keptVergleich = base / "kept-compare";
    std::filesystem::create_directories(kept);
    std::filesystem::create_directories(keptVergleich);
    for (const auto& [programm, store] : {std::pair{app, kept}, std::pair{vergleich, keptVergleich}}) {
        if (programm.empty()) continue;
        if (startOnce(appArgs(programm, store)).paintMs >= 0) {
            // What "Alles klar!" on the notice stores; the notice, closed, is
            // no longer among the saved screens.
            fm::persistenzManager gespeichert(store);
            if (gespeichert.setProperty("startNummer", fm::Value("1")) &&
                gespeichert.setProperty(fm::ui::TabbedViewNavigatorApplication::navigatorStateKey, fm::Value()) &&
                gespeichert.save())
                continue;
            std::fprintf(stderr, "fennimar_startup: cannot write the store in '%s'\n", store.c_str());
        } else {
            std::fprintf(stderr, "fennimar_startup: '%s' did not report a first paint\n", programm.c_str());
        }
        std::filesystem::remove_all(base);
        return 1;
    }
    if (mitFloor && (startOnce({floor}).paintMs < 0 || startOnce({floor, "--fair"}).paintMs < 0)) {
        std::fprintf(stderr, "fennimar_startup: the floor '%s' did not report a first paint\n", floor.c_str());
        std::filesystem::remove_all(base);
        return 1;
    }
    Reihe erst{"app, first start", {}}, spaeter{"app, later start", {}}, bar{"floor, bare", {}},
        fair{"floor, fair", {}}, vErst{"compare, first start", {}}, vSpaeter{"compare, later start", {}};
    for (int i = 0; i < runs; ++i) {
        const auto fresh = base / ("fresh" + std::to_string(i));
        std::filesystem::create_directories(fresh);
        std::vector<std::pair<Reihe*, Lauf>> runde;
        runde.emplace_back(&erst, startOnce(appArgs(app, fresh)));
        if (mitFloor) runde.emplace_back(&bar, startOnce({floor}));
        if (!vergleich.empty()) {
            const auto freshVergleich = base / ("fresh-compare" + std::to_string(i));
            std::filesystem::create_directories(freshVergleich);
            runde.emplace_back(&vErst, startOnce(appArgs(vergleich, freshVergleich)));
        }
        runde.emplace_back(&spaeter, startOnce(appArgs(app, kopie(kept, "later" + std::to_string(i)))));
        if (mitFloor) runde.emplace_back(&fair, startOnce({floor, "--fair"}));
        if (!vergleich.empty())
            runde.emplace_back(&vSpaeter,
                               startOnce(appArgs(vergleich, kopie(keptVergleich, "later-compare" + std::to_string(i)))));
        for (auto& [reihe, lauf] : runde) {
            if (lauf.paintMs < 0) {
                std::fprintf(stderr, "fennimar_startup: a start failed (%s)\n", reihe->name);
                std::filesystem::remove_all(base);
                return 1;
            }
            reihe->laeufe.push_back(lauf);
        }
    }
    std::filesystem::remove_all(base);

    std::printf("cold start, offscreen, device %s, %d interleaved runs each (medians; min in brackets)\n",
                device.c_str(), runs);
    std::printf("%-20s %22s %22s %14s\n", "", "to first paint", "to process exit", "peak RSS");
    for (const Reihe* r : {&erst, &spaeter, &vErst, &vSpaeter, &bar, &fair}) {
        if (r->laeufe.empty()) continue;
        std::printf("%-20s %9.1f ms (%6.1f) %9.1f ms (%6.1f) %9.1f MiB\n", r->name, r->med(&Lauf::paintMs),
                    r->min(&Lauf::paintMs), r->med(&Lauf::exitMs), r->min(&Lauf::exitMs), r->med(&Lauf::rssMiB));
    }
    if (mitFloor) {
        std::printf("ratios (median / median)      paint  exit   RSS\n");
        for (const Reihe* a : {&erst, &spaeter, &vErst, &vSpaeter})
            for (const Reihe* f : {&bar, &fair}) {
                if (a->laeufe.empty()) continue;
                std::printf("  %-20s / %-11s %5.2f  %5.2f  %5.2f\n", a->name, f->name + 7,
                            a->med(&Lauf::paintMs) / f->med(&Lauf::paintMs),
                            a->med(&Lauf::exitMs) / f->med(&Lauf::exitMs),
                            a->med(&Lauf::rssMiB) / f->med(&Lauf::rssMiB));
            }
    } else {
        std::printf("(no floor program at '%s': build the target startup_floor)\n", floor.c_str());
    }
    return 0;
}
