#include "LongHostNames.h"
#include "TestRegistry.h"

// The platform's test classes that name working files, run again on computers of long names.
class PlatformHostNamesTest : public ovra::test::LongHostNamesTest {
public:
    PlatformHostNamesTest()
        : LongHostNamesTest({"WorkingFilesTest", "PrivateFilesTest", "RunRootTest"}) {}
};

OVRA_TEST(PlatformHostNamesTest)
