#include "testenv.h"

// Linked into every test: its program folder is one where the program's run-state record counts and
// other users may pass, wherever the build tree lies.
namespace {
[[maybe_unused]] const bool g_programFolderPlaced = TestEnv::placeProgramFolder();
}
