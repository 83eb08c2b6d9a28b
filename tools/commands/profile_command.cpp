// velora-tool profile dump FILE | rewrite IN OUT: prints or rewrites a profile or collection file.
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/files.h"
#include "framework/profile/profile_format.h"
#include "tools/tool_command.h"

namespace {

// Reads a profile or collection file and either prints it as text or encodes it again into another
// file. Both commands start with ReadContent, which reads the bytes, decodes them and reports a
// failure itself, so its callers only return 1. Parsing fills ProfileOptions before a callback
// runs; output is used by rewrite alone.
struct ProfileOptions {
    std::string file;
    std::string output;
};

// The file's content, or nothing (with the reason on standard error).
std::optional<Tessel::ProfileFileContent> ReadContent(const std::string& file) {
    Engine::Result<Engine::Bytes> bytes = Engine::Files::ReadBytes(file);
    if (!bytes) {
        std::cerr << bytes.Error() << '\n';
        return std::nullopt;
    }
    Engine::Result<Tessel::ProfileFileContent> content = Tessel::ProfileFormat::Read(bytes.Value());
    if (!content) {
        std::cerr << file << ": not a readable profile file: " << content.Error() << '\n';
        return std::nullopt;
    }
    // Moved out because content is a local that ends here; this spares a copy of the decoded data.
    return std::move(content.Value());
}

int Dump(const ProfileOptions& options) {
    const std::optional<Tessel::ProfileFileContent> content = ReadContent(options.file);
    if (!content) return 1;
    std::cout << Tessel::ProfileFormat::Dump(*content);
    return 0;
}

int Rewrite(const ProfileOptions& options) {
    const std::optional<Tessel::ProfileFileContent> content = ReadContent(options.file);
    if (!content) return 1;
    Engine::Bytes bytes;
    // The kind found in the file picks the Write overload, so a profile stays a profile and a
    // collection a collection.
    if (content->profile) {
        bytes = Tessel::ProfileFormat::Write(*content->profile);
    } else if (content->collection) {
        bytes = Tessel::ProfileFormat::Write(*content->collection);
    } else {
        std::cerr << options.file << ": holds neither a profile nor a profile collection\n";
        return 1;
    }
    // The input was read in full before this, so IN and OUT may name the same file.
    if (Engine::Result<> written = Engine::Files::WriteFileAtomic(options.output, bytes); !written) {
        std::cerr << written.Error() << '\n';
        return 1;
    }
    return 0;
}

const VeloraTool::CommandRegistration kProfile{[](CLI::App& app, int& exitCode) {
    // One options object serves both subcommands; exactly one of them is accepted per run, so they
    // do not fill it together.
    auto options = std::make_shared<ProfileOptions>();
    CLI::App* profile = app.add_subcommand("profile", "Read and write profile and collection files");
    profile->require_subcommand(1);
    CLI::App* dump = profile->add_subcommand("dump", "Print the canonical text of a profile or collection file");
    dump->add_option("FILE", options->file, "The file to read")->required();
    dump->callback([options, &exitCode] { exitCode = Dump(*options); });
    CLI::App* rewrite = profile->add_subcommand("rewrite", "Read a profile or collection file and write it again");
    rewrite->add_option("IN", options->file, "The file to read")->required();
    rewrite->add_option("OUT", options->output, "The file to write (replaced atomically)")->required();
    rewrite->callback([options, &exitCode] { exitCode = Rewrite(*options); });
}};

}  // namespace
