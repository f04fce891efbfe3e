#include "LongHostNames.h"
#include "TestRegistry.h"

// The shell's test classes that name working files, run again on computers of long names.
class ShellHostNamesTest : public ovra::test::LongHostNamesTest {
public:
    ShellHostNamesTest() : LongHostNamesTest({"BackupRestoreTest", "RedirectedWorkTest"}) {}
};

OVRA_TEST(ShellHostNamesTest)
