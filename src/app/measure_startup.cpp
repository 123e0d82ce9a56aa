// Cold start of `fennimar` to its first painted frame, offscreen: the time
// from just before the process is started until the main window's first
// paint, as reported by the app itself (--measure-startup).
//
//   fennimar_startup [--runs N] [--device NAME] [--app PATH]
//
// Each run starts a new process. "first start" runs use a new, empty store;
// "later start" runs reuse one store that an earlier start filled.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

long long epochNs() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
}

// One start; the milliseconds to the first paint, or a negative number.
double startOnce(const std::string& app, const std::string& device, const std::string& store) {
    int pipeFd[2];
    if (pipe(pipeFd) != 0) return -1;
    const long long before = epochNs();
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        dup2(pipeFd[1], STDOUT_FILENO);
        close(pipeFd[0]);
        close(pipeFd[1]);
        // Qt's notes on stderr are not what is measured here.
        if (const int devNull = open("/dev/null", O_WRONLY); devNull >= 0) dup2(devNull, STDERR_FILENO);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        execl(app.c_str(), app.c_str(), "--measure-startup", "--device", device.c_str(), "--store", store.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFd[1]);
    std::string out;
    char buf[256];
    ssize_t n;
    while ((n = read(pipeFd[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
    close(pipeFd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    const auto pos = out.find("first-paint-epoch-ns ");
    if (pos == std::string::npos || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    const long long painted = std::atoll(out.c_str() + pos + std::strlen("first-paint-epoch-ns "));
    return (painted - before) / 1e6;
}

void report(const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    std::printf("%-13s runs %2zu   min %6.1f ms   median %6.1f ms   max %6.1f ms\n", what, ms.size(), ms.front(),
                ms[ms.size() / 2], ms.back());
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 15;
    std::string device = "phone";
    std::string app = (std::filesystem::path(argv[0]).parent_path() / "fennimar").string();
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--runs") runs = std::max(1, std::atoi(argv[i + 1]));
        else if (key == "--device") device = argv[i + 1];
        else if (key == "--app") app = argv[i + 1];
    }
    const auto base = std::filesystem::temp_directory_path() / ("fennimar-startup-" + std::to_string(getpid()));
    std::filesystem::create_directories(base);

    std::vector<double> first, later;
    const auto kept = base / "kept";
    std::filesystem::create_directories(kept);
    if (startOnce(app, device, kept.string()) < 0) {
        std::fprintf(stderr, "fennimar_startup: '%s' did not report a first paint\n", app.c_str());
        std::filesystem::remove_all(base);
        return 1;
    }
    for (int i = 0; i < runs; ++i) {
        const auto fresh = base / ("fresh" + std::to_string(i));
        std::filesystem::create_directories(fresh);
        const double a = startOnce(app, device, fresh.string());
        const double b = startOnce(app, device, kept.string());
        if (a < 0 || b < 0) {
            std::fprintf(stderr, "fennimar_startup: a start failed\n");
            std::filesystem::remove_all(base);
            return 1;
        }
        first.push_back(a);
        later.push_back(b);
    }
    std::filesystem::remove_all(base);
    std::printf("cold start to first paint, offscreen, device %s\n", device.c_str());
    report("first start", first);
    report("later start", later);
    return 0;
}
