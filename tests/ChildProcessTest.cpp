#include "ChildProcess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A runner may leave the test descriptors without close-on-exec (the write end of the pipe it
// reads the test's output from): a started program must hold none of them, or the runner would
// wait on the program. The one descriptor passed on is the exception.
TEST(ChildProcess, AStartedProgramHoldsNoDescriptorOfTheTestButTheOnePassed) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // High numbers, so that the program's own descriptors (ls opens its folder) never meet them.
    const int held = fcntl(ends[1], F_DUPFD, 200);
    const int passed = fcntl(ends[1], F_DUPFD, 210);
    close(ends[1]);
    ASSERT_GE(held, 200);
    ASSERT_GE(passed, 210);
    fcntl(ends[0], F_SETFL, O_NONBLOCK);

    const std::filesystem::path listing =
        std::filesystem::temp_directory_path() / ("child-fds-" + std::to_string(getpid()) + ".txt");
    plmtest::ChildProcess child;
    std::string error;
    ASSERT_TRUE(child.Start({"sh", "-c", "ls /proc/self/fd; exec sleep 30"}, error, listing.string(), passed, 220))
        << error;
    for (int tries = 0; tries < 500 && ReadAll(listing).find('\n') == std::string::npos; ++tries) usleep(10000);
    std::stringstream fds(ReadAll(listing));
    std::vector<int> seen;
    for (int fd = 0; fds >> fd;) seen.push_back(fd);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 220), 1) << ReadAll(listing);
    for (int fd : seen) EXPECT_TRUE(fd <= 3 || fd == 220) << "descriptor " << fd << " reached the program";

    // With the test's own ends closed, the program's 220 alone holds the pipe open...
    close(held);
    close(passed);
    char byte = 0;
    EXPECT_EQ(read(ends[0], &byte, 1), -1);
    // ...and once the program has gone, the reader sees the end.
    child.Kill();
    EXPECT_EQ(read(ends[0], &byte, 1), 0);
    close(ends[0]);
    std::filesystem::remove(listing);
}

TEST(ChildProcess, AFailedStartNamesWhatFailed) {
    const struct {
        std::vector<std::string> args;
        std::string output;
        std::string named;
    } cases[] = {
        {{"true"}, "/no/such/folder/out.txt", "/no/such/folder/out.txt: "},
        {{"no-such-program-here"}, "/dev/null", "no-such-program-here: "},
    };
    for (const auto& c : cases) {
        plmtest::ChildProcess child;
        std::string error;
        EXPECT_FALSE(child.Start(c.args, error, c.output));
        EXPECT_EQ(error.rfind(c.named, 0), 0u) << error;
        EXPECT_EQ(child.Pid(), 0);
    }
}

}  // namespace
