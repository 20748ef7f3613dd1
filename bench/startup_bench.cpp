// Start-up: the game process from its start to the end of the launch scene's first frame, as a
// player's tap on the icon pays it. Each iteration starts the real executable headless for one
// frame on a fresh data folder and waits for it to exit.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

void BM_StartupToFirstFrame(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path game = fs::path(HL_GAME_EXECUTABLE);
  const fs::path data = fs::temp_directory_path() / ("hl-startup-bench-" + std::to_string(::getpid()));
  std::vector<std::string> args = {game.string(), "--headless", "--frames", "1", "--data-dir", data.string()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    fs::remove_all(data);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("cannot start the game executable");
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the game did not exit cleanly after one frame");
      break;
    }
  }
  posix_spawn_file_actions_destroy(&quiet);
  fs::remove_all(data);
}
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
