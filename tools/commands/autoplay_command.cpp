// velora-tool autoplay "Level N": plays a level headless with the autoplayer and prints its orders as a play script.
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "game/play/autoplayer.h"
#include "game/play/play_session.h"
#include "tools/tool_command.h"

namespace {

// Plays one level through a PlaySession driven by an Autoplayer and turns the outcome into output
// and an exit status. The registration adds the subcommand at start-up; parsing fills
// AutoplayOptions, and the callback then loads the session, runs the autoplayer on it and prints.
// Loading has to succeed before the autoplayer is made.
struct AutoplayOptions {
    std::string level;
    std::uint64_t seed = 1;
    std::string folder = "content";
    double maxSeconds = Velora::Autoplayer::kDefaultMaxGameSeconds;
};

const VeloraTool::CommandRegistration kAutoplay{[](CLI::App& app, int& exitCode) {
    // Shared ownership keeps the options alive after this setup function returns: parsing writes
    // to them and the callback reads them later.
    auto options = std::make_shared<AutoplayOptions>();
    CLI::App* autoplay = app.add_subcommand(
        "autoplay",
        "Play a level headless with the autoplayer; print the time, the stars and the orders as a play "
        "script (exit 1 when the level is not won in time)");
    autoplay->add_option("LEVEL", options->level, "The level scene, e.g. \"Level 3\"")->required();
    autoplay->add_option("--seed", options->seed, "Seed of the game and of the planner's tie-breaks")
        ->capture_default_str();
    autoplay->add_option("--content", options->folder, "The content folder")->capture_default_str();
    autoplay->add_option("--max-seconds", options->maxSeconds, "Game seconds the level may take at most")
        ->check(CLI::Range(1.0, 1.0e6))
        ->capture_default_str();
    autoplay->callback([options, &exitCode] {
        Velora::PlaySession session({options->folder, options->level, options->seed});
        if (!session.Load()) {
            std::cerr << session.Error() << "\n";
            exitCode = 2;
            return;
        }
        Velora::Autoplayer autoplayer(session, options->seed);
        const Velora::AutoplayResult result = autoplayer.Run(options->maxSeconds);
        // The script goes to standard output even when the level is not won; messages go to
        // standard error, so redirected output holds the script alone.
        std::cout << result.Script();
        if (!result.won) {
            std::cerr << "The level \"" << options->level << "\" was not won within " << options->maxSeconds
                      << " s of game time\n";
        }
        exitCode = result.won ? 0 : 1;
    });
}};

}  // namespace
