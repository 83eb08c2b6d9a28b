// libFuzzer entry: arbitrary bytes as a profile or collection file; what reads must write and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "framework/profile/profile_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Engine::Result<Tessel::ProfileFileContent> content = Tessel::ProfileFormat::Read(std::span(data, size));
    if (!content) return 0;
    const Tessel::ProfileFileContent& read = content.Value();
    Engine::Bytes bytes;
    if (read.profile) {
        bytes = Tessel::ProfileFormat::Write(*read.profile);
    } else if (read.collection) {
        bytes = Tessel::ProfileFormat::Write(*read.collection);
    } else {
        return 0;
    }
    // Whatever the reader accepts, the writer must turn into a file that reads back to the same content.
    const Engine::Result<Tessel::ProfileFileContent> again = Tessel::ProfileFormat::Read(bytes);
    if (!again || Tessel::ProfileFormat::Dump(again.Value()) != Tessel::ProfileFormat::Dump(read)) std::abort();
    return 0;
}
