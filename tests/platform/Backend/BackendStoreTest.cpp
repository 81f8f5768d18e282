/*
 * Forks four children before the parent has opened the store, so that no SQLite connection is
 * carried across fork, and lets each child build its own BackendStore on one shared path. A child
 * reports through its exit status, because a gtest failure recorded there would not reach the
 * parent. After waiting for them all, the parent opens the file itself and expects 4 * 50 = 200.
 */
#include "platform/Backend/BackendStore.h"
#include "platform/Backend/Sql.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

using platform::SqlTransaction;

// Several processes open a new backend file at once and each adds to one counter many times, each
// addition a read and a write in one transaction: none may be lost or fail on a busy file.
TEST(BackendStore, ProcessesSharingTheFileLoseNoWrite) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("railhead-backend-store-" + std::to_string(std::random_device{}()));
    const auto file = folder / "backend.sqlite";
    constexpr int Processes = 4;
    constexpr int Additions = 50;

    std::vector<pid_t> children;
    for (int i = 0; i < Processes; ++i) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child leaves through _exit with this status, so it does not return into the test
            // runner or run the parent's exit handlers.
            int status = 0;
            try {
                platform::BackendStore store(file);
                for (int n = 0; n < Additions; ++n) {
                    // The write transaction opens before the read: two processes that both read 7
                    // would otherwise both store 8.
                    SqlTransaction write(store, SqlTransaction::Kind::Write);
                    // Stays 0 when the row does not exist yet, so the first addition inserts 1.
                    long long value = 0;
                    {
                        auto read = write.Prepare("SELECT value FROM nodes WHERE path = 'counter'");
                        if (read.Step()) value = std::stoll(read.Text(0));
                    }
                    write
                        .Prepare(
                            "INSERT INTO nodes (path, value) VALUES ('counter', ?1)"
                            " ON CONFLICT (path) DO UPDATE SET value = excluded.value")
                        .Bind(1, std::to_string(value + 1))
                        .Run();
                    write.Commit();
                }
            } catch (const std::exception& error) {
                std::fprintf(stderr, "%s\n", error.what());
                status = 1;
            }
            ::_exit(status);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // WEXITSTATUS has a meaning only after a normal exit, so WIFEXITED is tested first.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    platform::BackendStore store(file);
    SqlTransaction read(store, SqlTransaction::Kind::Read);
    auto counter = read.Prepare("SELECT value FROM nodes WHERE path = 'counter'");
    ASSERT_TRUE(counter.Step());
    EXPECT_EQ(counter.Text(0), std::to_string(Processes * Additions));
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace
