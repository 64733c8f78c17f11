#include "host/shared/Folders.h"
#include "server/HttpServer.h"

#include <CLI/CLI.hpp>
#include <csignal>

using grumm::server::HttpServer;

int main(int argc, char** argv)
try {
    HttpServer::Options options{.port = 5000, .data = engine::Folders::OfUser().data};
    CLI::App program("Stands in for Grumm's back end, on this machine only. Prints its address.", "grumm-server");
    program.add_option("--port", options.port, "0 picks a free one; the default is 5000")
        ->check(CLI::Range(0, 65535))
        ->option_text("N");
    program.add_option("--home", options.home, "Its database and files; without one nothing is kept")
        ->option_text("DIR");
    program.add_option("--data", options.data, "The game's packed content")->option_text("DIR");
    std::string hostility;
    program.add_option("--hostile", hostility, "Treat every reply so, to try the game: drip, large or bomb")
        ->check(CLI::IsMember({"drip", "large", "bomb"}))
        ->option_text("HOW");
    program.failure_message([](const CLI::App*, const CLI::Error& error) {
        return "grumm-server: " + std::string(error.what()) + " (see --help)\n";
    });
    CLI11_PARSE(program, argc, argv);

    options.hostility = grumm::server::ParseHostility(hostility);
    std::signal(SIGPIPE, SIG_IGN);
    HttpServer server(options);
    fmt::print("{}\n", server.Url());
    std::fflush(stdout);
    server.Run();
} catch (const std::exception& fault) {
    fmt::print(stderr, "grumm-server: {}\n", fault.what());
    return 1;
}
