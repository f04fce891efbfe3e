#include "GatedStart.h"
#include "core/AppState.h"
#include "core/DiskErrors.h"
#include "core/KeptFiles.h"
#include "core/NextKeys.h"
#include "core/SettingsRecord.h"
#include "core/SignIn.h"
#include "customers/CustomerExport.h"
#include "mailing/EmailListBuilder.h"
#include "mailing/EmailListFiles.h"
#include "orders/CardVault.h"
#include "orders/OrderStore.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Paths.h"
#include "platform/ProgramEnded.h"
#include "receipts/GraphicsFolder.h"
#include "shell/BackupRestore.h"
#include "shell/DataFolderChange.h"
#include "shell/LockedRecordKinds.h"
#include "shell/StartUp.h"

#include <QCoreApplication>
#include <cstdio>
#include <functional>

// One user of a data folder that several users share: runs one command of the program on the
// folder, as whoever starts it, the way the program's windows run it. The settings record goes
// where XDG_CONFIG_HOME says, the default data folder where XDG_DATA_HOME says. Every message is
// printed as one line of JSON ({"title", "text"}) on standard output, and every question is
// answered Yes. The tool is built beside the program: its first start finds the installation's
// files there.
//   ovra-test-folder-user start <data folder>            the program's start
//   ovra-test-folder-user backup <data folder> <folder>  the start, then File > Back Up
//   ovra-test-folder-user backup-paused <data folder> <folder>  the same, its copy begun only
//     once the tool has printed "paused" and read a line from standard input
//   ovra-test-folder-user restore <data folder> <folder> the start, then File > Restore
//   ovra-test-folder-user export <data folder> <file>    the start, then the customer export
// These start on the folder the settings record names (the default data folder when there is no
// record yet), as the program does:
//   ovra-test-folder-user first                          the program's start
//   ovra-test-folder-user change <folder>                the start, then File > Change Data Drive
//   ovra-test-folder-user order                          the start, then an order for the first
//     customer with one line of the first item; prints "order <number>", then "orders " and the
//     numbers of every order the company holds, joined by commas
//   ovra-test-folder-user emaillist <name>               the start, then a list of every
//     customer's address built under that name; prints "lists " and the lists' names
//   ovra-test-folder-user picture <folder> <file>        the start, then Select Graphic copying
//     that picture into the pictures' folder; prints "pictures " and the folder's pictures
// Exits 0 when the command ran, whatever it said; 1 when the program could not start.
namespace {

using namespace ovra;

// The customer export as its dialog runs it once the name is typed.
void exportCustomersTo(AppState& state, const QString& target) {
    const QString title = QStringLiteral("Export Customers");
    if (const QString refusal = keptFileRefusal(target, state.paths.dataPath); !refusal.isEmpty()) {
        state.messages.warning(refusal, title);
        return;
    }
    const ExportResult result =
        exportCustomers(state.company().path(), state.busyTimeout, target, {});
    state.messages.warning(result.failure.isEmpty()
                               ? QString::number(result.exported) +
                                     QStringLiteral(" customers successfully exported.")
                               : result.failure,
                           title);
}

void print(const QString& line) {
    std::printf("%s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
}

// An order as Order Entry enters and closes it: the first customer, one line of the first item.
void enterOrder(AppState& state) {
    Database& company = state.company();
    registerLockedRecordKinds();
    CardVault vault = CardVault::forDataFolder(state.paths.dataPath);
    OrderStore store(company, vault);
    const QDate day = state.clock.nowToSecond().date();
    qint64 proposed = 0;
    {
        Transaction transaction(company, Transaction::Kind::Immediate);
        proposed = NextOrderNumber(company);
    }
    const qint64 customer =
        company.scalar(QStringLiteral("SELECT min(CustomerNumber) FROM Customer")).toLongLong();
    const qint64 item =
        company.scalar(QStringLiteral("SELECT min(ItemNumber) FROM Item")).toLongLong();
    NewOrderDefaults defaults;
    defaults.orderDate = day;
    const OrderStore::OpenedOrder opened = store.openNewOrder(
        proposed, customer, defaults, state.user.securityId, QDateTime(day, QTime()));
    const HeaderCopies header{day, day, 1, 1, 1, 1};
    store.saveLine(opened.orderNumber, {std::nullopt, item, 1, Currency::fromCents(1000), header},
                   {}, {});
    ClosedOrder closed;
    closed.orderNumber = opened.orderNumber;
    closed.newNumber = opened.orderNumber;
    closed.header = header;
    closed.shippedStatus = 2;
    closed.total = Currency::fromCents(1000);
    if (store.close(closed, opened.lock) != OrderStore::CloseOutcome::Saved) {
        throw std::runtime_error("the order was not saved");
    }
    print(QStringLiteral("order %1").arg(opened.orderNumber));
    QStringList orders;
    for (const Row& row :
         company.query(QStringLiteral("SELECT OrderNumber FROM OrderHeader ORDER BY 1"))) {
        orders << row.value(QStringLiteral("OrderNumber")).toString();
    }
    print(QStringLiteral("orders ") + orders.join(QLatin1Char(',')));
}

// The list builder's OK with every customer chosen.
void buildEmailList(AppState& state, const QString& name) {
    const QString folder = emailListFolder(state.paths.installPath);
    std::optional<QString> failure = makeEmailListFolder(folder);
    if (!failure) {
        failure = writeEmailList(folder + name, selectEmailAddresses(state.company(), {}));
    }
    if (failure) {
        const MessageText message = invalidListFileMessage(*failure);
        state.messages.warning(message.text, message.title);
        return;
    }
    print(QStringLiteral("lists ") + emailListNames(folder).join(QLatin1Char(',')));
}

// Select Graphic opened, and the picture copied into the pictures' folder.
void choosePicture(AppState& state, const QString& sourceFolder, const QString& name) {
    const QString graphics = state.paths.graphicsPath;
    if (const FolderMaking made = makeGraphicsFolder(graphics); !made.isMade()) {
        state.messages.warning(folderMakingMessage(made, graphics), kDiskErrorTitle);
        return;
    }
    const FileCopyResult copied = copyGraphic(sourceFolder, name, graphics, false);
    if (!copied.ok) {
        state.messages.warning(copyFailureMessage(copied, sourceFolder + name, graphics + name),
                               kDiskErrorTitle);
        return;
    }
    print(QStringLiteral("pictures ") + pictureFiles(graphics).join(QLatin1Char(',')));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        return 2;
    }
    const QString command = args[1];
    const bool namesDataFolder = QStringList{QStringLiteral("start"), QStringLiteral("backup"),
                                             QStringLiteral("backup-paused"),
                                             QStringLiteral("restore"), QStringLiteral("export")}
                                     .contains(command);
    if (namesDataFolder && args.size() < 3) {
        return 2;
    }
    const QStringList rest = args.mid(namesDataFolder ? 3 : 2);
    test::PrintedMessages messages(test::PrintedMessages::Form::JsonOnStandardOutput);
    const FixedClock clock(QDateTime(QDate(2024, 3, 14), QTime(9, 5)));
    AppState state(messages, clock);
    const auto signIn = [&] {
        return state.companyDatabase &&
               verifySignIn(state.company(), QStringLiteral("Administrator"), {},
                            clock.nowToSecond(), state.user) == SignInCheck::SignedIn;
    };
    try {
        if (namesDataFolder) {
            writeSettingsRecord(paths::settingsFile(), SettingsRecord::withDefaults(args[2]));
        }
        state.startUp.startUpFlag = StartUpStage::Starting;
        InitializeProgram(state);
        state.startUp.startUpFlag = StartUpStage::Started;
        if (!signIn()) {
            return 1;
        }
        if (command == QLatin1String("backup")) {
            state.startUp.backupMode = BackupMode::BackUp;
            BackUpDatabase(state, rest.value(0));
        } else if (command == QLatin1String("backup-paused")) {
            state.startUp.backupMode = BackupMode::BackUp;
            BackUpDatabase(state, rest.value(0), [](WorkProgress&, std::function<void()> copies) {
                print(QStringLiteral("paused"));
                char line[16];
                if (!std::fgets(line, sizeof line, stdin)) {
                    return false;
                }
                copies();
                return true;
            });
        } else if (command == QLatin1String("restore")) {
            state.startUp.backupMode = BackupMode::Restore;
            RestoreDatabase(state, rest.value(0));
        } else if (command == QLatin1String("export")) {
            exportCustomersTo(state, rest.value(0));
        } else if (command == QLatin1String("change")) {
            state.startUp.backupMode = BackupMode::ChangeDataDrive;
            ChangeDataFolder(state, rest.value(0), [&] {
                if (!signIn()) {
                    throw ProgramEnded("not signed in");
                }
            });
        } else if (command == QLatin1String("order")) {
            enterOrder(state);
        } else if (command == QLatin1String("emaillist")) {
            buildEmailList(state, rest.value(0));
        } else if (command == QLatin1String("picture")) {
            choosePicture(state, paths::withTrailingSlash(rest.value(0)), rest.value(1));
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
