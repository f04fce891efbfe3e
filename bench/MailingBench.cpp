// Times the mailing jobs as a user waits for them in the real program on the benchmark company
// (100,000 customers, 1,000,000 order lines; with --scale N that company N times its size, the
// same five years), each beside the sqlite3 tool running the SQL an
// engineer would write for the same addresses, the program's result compared with the tool's rows:
// - the e-mail list builder (Email Lists, Add), from the click on its OK to the list file written
//   and the lists window showing it again: the direct selection (every active customer agreeing
//   to e-mail), the order-line selection (the last year's orders of every second style) and the
//   selection by order dates alone (the last year's orders of any product); the tool's SQL for
//   the last two tests the dates as the program does (every order's, and each line's of the
//   period's orders), so that a damaged one would be met on both sides; the addresses in the
//   written file are compared one by one with the tool's;
// - the builder's selection by order dates alone (its two kinds), without the dialog, the file
//   and the lists window, beside the same SQL;
// - the list by every order date with one product line (Candles) left out, beside the same
//   choices over a range from 2000 to today, which holds every order, and beside the SQL for the
//   same addresses: from the builder's OK to the list shown, and the selection alone, in the
//   processor time of the whole process and of the tool, the three in turn;
// - the window thread's gaps (WindowGaps.h) from the click on the builder's OK to the list shown,
//   for the three selections: the most of its own processor time and of its own work in one gap
//   (the aim: 100 ms), the worst of three builds each; and the labels window's Clear after Select
//   of every customer, from the click for three seconds, over the list let go of and the heap
//   handed back after it;
// - mailing labels of a customer number range of 10,000 customers, from the click on the labels
//   window's Select to the label sheet written and its first sheet painted in the preview (the
//   user's two waits, Select and Print Preview), and on to the PDF file written by the preview's
//   Export PDF (its file chooser's OK to the file written, through the progress dialog); the
//   labels' lines are compared with those the tool's address rows make.
//
// Each figure is the best of five runs, the program's and the tool's taken in turn, each round
// printed with its load.
//
// Usage: MailingBench [--scale N] [--once lines|dates] [--gaps] [--every-date]
//        (OVRA_BENCH_COMPANIES=FOLDER keeps the made company for later runs;
//        QT_QPA_PLATFORM=offscreen runs it without a display; --once builds the list by order
//        lines, or by order dates alone, twice, the second time in buildCounted, for an
//        instruction count; --gaps times the gaps alone; --every-date the list by every order
//        date alone)

#include "AnswerYes.h"
#include "BenchProgram.h"
#include "BenchTiming.h"
#include "BenchmarkCompany.h"
#include "BenchmarkDataFolder.h"
#include "DateBars.h"
#include "KeptBenchmarkCompany.h"
#include "SqliteTool.h"
#include "WindowGaps.h"
#include "WindowThreadTimes.h"
#include "core/WindowIds.h"
#include "mailing/EmailListBuilder.h"
#include "mailing/EmailListFiles.h"
#include "mailing/LabelBuilder.h"
#include "mailing/ui/LabelSelectionWindow.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/StoredValues.h"
#include "reports/ui/ReportViewer.h"
#include "reports/ui/ReportWindow.h"
#include "schema/DataModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>

namespace {

constexpr int kRuns = 5;
constexpr int kGapRounds = 3;
// How long the labels' Clear is watched after the click: the list's release a slice a turn and the
// reader's hand-backs after it.
constexpr double kClearSettleMs = 3'000;
constexpr int kLabelCount = 10'000;
const QString kListName = QStringLiteral("Bench");
// The product line the user leaves out of a list by every order date.
const QString kLeftOutLine = QStringLiteral("Candles");

void compare(const char* what, double programMs, double toolMs, qsizetype rows) {
    std::printf("  %-46s %7lld rows: %7.0f ms beside sqlite3 %7.0f ms: %5.2fx (load %s)\n", what,
                static_cast<long long>(rows), programMs, toolMs, programMs / toolMs,
                qPrintable(ovra::bench::loadAverages()));
}

// The labels' texts, one label's lines after another, as the tool's address rows make them:
// CompanyName|FirstName|LastName|Address1|Address2|City|State|Zip|CountryNumber|Country.
QStringList labelTexts(const QStringList& printed, qint32 homeCountry) {
    QStringList texts;
    for (const QString& row : printed) {
        const QStringList fields = row.split(QLatin1Char('|'));
        ovra::AddressInput address{fields[0], fields[1], fields[2], fields[3],        fields[4],
                                   fields[5], fields[6], fields[7], fields[8].toInt()};
        const QString country = address.countryNumber == homeCountry ? QString() : fields[9];
        for (const ovra::LabelEntry& entry : ovra::composeLabel(address, country)) {
            texts << entry.text;
        }
    }
    return texts;
}

// What the user chooses in the e-mail list builder: everything as it opens (the direct
// selection), or the order dates from start to end and the styles whose numbers are ticked; and
// a product line to untick first (its styles leave the list), by its text.
struct EmailListChoice {
    bool allOrders = true;
    QDate start;
    QDate end;
    std::function<bool(qint64)> isStyleTicked;
    QString untickedLine;
};

// The program as a user meets it on the benchmark company, its date pinned to the company's last
// day. Each wait's clock starts as the user's OK (or Select, or Print Preview) is clicked and ends
// once the program has painted what the job showed; questions are answered Yes, the PDF's file
// chooser names the file, and the export's progress is watched to its end.
class MailingUser {
public:
    explicit MailingUser(const ovra::bench::BenchmarkCompany& company)
        : clock_(QDateTime(company.lastDay, QTime(12, 0))), program_(messages_, clock_) {
        program_.state.runDialog = [this](QDialog& dialog) { return answer(dialog); };
    }

    qint32 homeCountry() const { return program_.state.options.homeCountryNumber; }
    // The program's own connection to the company, as its windows read it.
    ovra::Database& company() { return program_.state.company(); }

    // Email Lists, Add: from the builder's OK to the list file written (the builder closed), and
    // to the lists window showing the new list.
    std::pair<double, double> buildEmailList(const EmailListChoice& choice) {
        emailChoice_ = &choice;
        ovra::ChildWindow* lists =
            openWindow(QStringLiteral("mnuEmailLists"), ovra::WindowId::EmailLists);
        lists->findChild<QPushButton*>(QStringLiteral("cmdAddEmailList"))->click();
        QApplication::processEvents();
        okToShownCpuMs_ = ovra::bench::processCpuClockMilliseconds() - cpuAtOk_;
        return {writtenMs_, timer_.nsecsElapsed() / 1e6};
    }
    // The processor time of the last list built, from the builder's OK to the list shown.
    double okToShownCpuMs() const { return okToShownCpuMs_; }
    // The same, the window thread's gaps from the builder's OK to the list shown.
    ovra::bench::WindowGaps emailListGaps(const EmailListChoice& choice) {
        emailChoice_ = &choice;
        ovra::ChildWindow* lists =
            openWindow(QStringLiteral("mnuEmailLists"), ovra::WindowId::EmailLists);
        return ovra::bench::timeWindowGaps([lists] {
            lists->findChild<QPushButton*>(QStringLiteral("cmdAddEmailList"))->click();
        });
    }
    QString emailListPath() const {
        return ovra::emailListFolder(program_.state.paths.installPath) + kListName;
    }

    // The labels window's two waits for a range of customer numbers: Select to the labels
    // listed, then Print Preview to the sheet written and its first sheet painted.
    std::pair<double, double> previewLabels(qint64 first, qint64 last) {
        closeWindow(ovra::WindowId::EmailLists);
        closeWindow(ovra::WindowId::MailIt);
        ovra::ChildWindow* labels =
            openWindow(QStringLiteral("mnuPrintLabels"), ovra::WindowId::Labels);
        labels->findChild<QPushButton*>(QStringLiteral("cmdClear"))->click();
        labels->findChild<QLineEdit*>(QStringLiteral("txtFromCustomerNumber"))
            ->setText(QString::number(first));
        labels->findChild<QLineEdit*>(QStringLiteral("txtToCustomerNumber"))
            ->setText(QString::number(last));
        QApplication::processEvents();
        const double selectMs = clicked(labels, "cmdOKCustomers");
        const double previewMs = clicked(labels, "cmdPrint");
        return {selectMs, previewMs};
    }
    // The labels window's Clear after Select of a range: the window thread's gaps from the click on
    // Clear over the list let go of a slice a turn and the heap handed back (the reader rests half
    // a second after the Select's read, then hands back again as the list's release ends).
    ovra::bench::WindowGaps clearLabelsGaps(qint64 first, qint64 last) {
        closeWindow(ovra::WindowId::EmailLists);
        closeWindow(ovra::WindowId::MailIt);
        ovra::ChildWindow* labels =
            openWindow(QStringLiteral("mnuPrintLabels"), ovra::WindowId::Labels);
        labels->findChild<QLineEdit*>(QStringLiteral("txtFromCustomerNumber"))
            ->setText(QString::number(first));
        labels->findChild<QLineEdit*>(QStringLiteral("txtToCustomerNumber"))
            ->setText(QString::number(last));
        QApplication::processEvents();
        clicked(labels, "cmdOKCustomers");
        return ovra::bench::timeWindowGaps(
            [labels] { labels->findChild<QPushButton*>(QStringLiteral("cmdClear"))->click(); },
            kClearSettleMs);
    }
    const ovra::LabelList& labelList() const {
        return static_cast<ovra::LabelSelectionWindow*>(
                   program_.window.openChild(ovra::WindowId::Labels))
            ->labels();
    }
    ovra::ReportWindow* preview() const {
        return static_cast<ovra::ReportWindow*>(program_.window.openChild(ovra::WindowId::MailIt));
    }
    // Export PDF of the preview: from the file chooser's OK to the file written.
    double exportPdf(const QString& path) {
        pdfPath_ = path;
        QFile::remove(path);
        preview()->findChild<QPushButton*>(QStringLiteral("cmdExportPdf"))->click();
        QApplication::processEvents();
        return timer_.nsecsElapsed() / 1e6;
    }

private:
    ovra::ChildWindow* openWindow(const QString& command, ovra::WindowId id) {
        if (ovra::ChildWindow* open = program_.window.openChild(id)) {
            return open;
        }
        program_.window.runCommand(command);
        QApplication::processEvents();
        return program_.window.openChild(id);
    }
    void closeWindow(ovra::WindowId id) {
        if (ovra::ChildWindow* open = program_.window.openChild(id)) {
            open->closeWindow();
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    double clicked(QWidget* window, const char* button) {
        timer_.start();
        window->findChild<QPushButton*>(QLatin1String(button))->click();
        QApplication::processEvents();
        return timer_.nsecsElapsed() / 1e6;
    }

    int answer(QDialog& dialog) {
        if (dialog.objectName() == QLatin1String("dlgPageProgress")) {
            return dialog.exec();
        }
        if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
            files->selectFile(pdfPath_);
            timer_.start();
            return QDialog::Accepted;
        }
        if (dialog.objectName() != QLatin1String("frmAddEmailList")) {
            std::fprintf(stderr, "unexpected dialog %s\n", qPrintable(dialog.objectName()));
            return QDialog::Rejected;
        }
        dialog.findChild<QLineEdit*>(QStringLiteral("txtFileName"))->setText(kListName);
        if (!emailChoice_->untickedLine.isEmpty()) {
            const QList<QListWidgetItem*> lines =
                dialog.findChild<QListWidget*>(QStringLiteral("lstLines"))
                    ->findItems(emailChoice_->untickedLine, Qt::MatchExactly);
            for (QListWidgetItem* line : lines) {
                line->setCheckState(Qt::Unchecked);
            }
        }
        if (!emailChoice_->allOrders) {
            dialog.findChild<QCheckBox*>(QStringLiteral("chkAllOrderDates"))->click();
            ovra::bench::setDateBars(dialog, 0, emailChoice_->start);
            ovra::bench::setDateBars(dialog, 1, emailChoice_->end);
            auto* styles = dialog.findChild<QListWidget*>(QStringLiteral("lstStyles"));
            for (int i = 0; i < styles->count(); ++i) {
                QListWidgetItem* style = styles->item(i);
                style->setCheckState(
                    emailChoice_->isStyleTicked(style->data(Qt::UserRole).toLongLong())
                        ? Qt::Checked
                        : Qt::Unchecked);
            }
        }
        QApplication::processEvents();
        timer_.start();
        cpuAtOk_ = ovra::bench::processCpuClockMilliseconds();
        ovra::bench::restartWindowGaps();
        dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        writtenMs_ = timer_.nsecsElapsed() / 1e6;
        return dialog.result();
    }

    ovra::FixedClock clock_;
    ovra::bench::AnswerYes messages_;
    ovra::bench::BenchProgram program_;
    QElapsedTimer timer_;
    const EmailListChoice* emailChoice_ = nullptr;
    double writtenMs_ = 0;
    double cpuAtOk_ = 0;
    double okToShownCpuMs_ = 0;
    QString pdfPath_;
};

// The tool's candidates for the same addresses, each a script whose only rows are the addresses:
// in each round every one runs, and the fastest is the round's limit (which form wins depends on
// the processor and the load). Each round's times are noted with the load they met.
class ToolRounds {
public:
    explicit ToolRounds(const QStringList& candidates)
        : candidates_(candidates),
          best_(std::size_t(candidates.size()), std::numeric_limits<double>::max()) {}

    // The program's time of the round.
    void note(double programMs) { rounds_ << QStringLiteral("%1 ms").arg(programMs, 0, 'f', 1); }
    // The tool's turn of the round: the fastest candidate's time.
    double run(const QString& path) {
        double fastest = std::numeric_limits<double>::max();
        for (qsizetype i = 0; i < candidates_.size(); ++i) {
            const double ms = ovra::bench::sqliteToolRunMilliseconds(path, candidates_[i]);
            best_[std::size_t(i)] = std::min(best_[std::size_t(i)], ms);
            fastest = std::min(fastest, ms);
        }
        rounds_.back() += QStringLiteral(" beside %1 ms (load %2)")
                              .arg(fastest, 0, 'f', 1)
                              .arg(ovra::bench::loadAverages());
        return fastest;
    }
    void print(double programMs) const {
        for (qsizetype i = 0; i < rounds_.size(); ++i) {
            std::printf("      round %lld: %s\n", static_cast<long long>(i + 1),
                        qPrintable(rounds_[i]));
        }
        for (qsizetype i = 0; i < candidates_.size(); ++i) {
            std::printf("      baseline %lld: best %.1f ms (%.2fx)\n",
                        static_cast<long long>(i + 1), best_[std::size_t(i)],
                        programMs / best_[std::size_t(i)]);
        }
    }

private:
    const QStringList& candidates_;
    std::vector<double> best_;
    QStringList rounds_;
};

// The best of the runs of building the list, then the addresses of the file it wrote beside each
// candidate's rows.
void timeEmailList(MailingUser& user, const char* what, const EmailListChoice& choice,
                   const QString& path, const QStringList& candidates) {
    std::pair<double, double> best{0, std::numeric_limits<double>::max()};
    ToolRounds tool(candidates);
    const ovra::bench::InterleavedBest both = ovra::bench::interleavedBest(
        kRuns,
        [&] {
            const std::pair<double, double> ms = user.buildEmailList(choice);
            if (ms.second < best.second) {
                best = ms;
            }
            tool.note(ms.second);
            return ms.second;
        },
        [&] { return tool.run(path); });
    const ovra::EmailListContent written = ovra::readEmailList(user.emailListPath());
    compare(what, both.program, both.tool, written.addresses.size());
    std::printf("    (the file written %.0f ms, the lists window showing its addresses %.0f ms)\n",
                best.first, best.second - best.first);
    tool.print(both.program);
    for (const QString& sql : candidates) {
        std::printf("    ");
        ovra::bench::sameRows(what, written.addresses, ovra::bench::sqliteToolRows(path, sql));
    }
}

// The builder's selection alone (what its OK fills the list with) on the program's connection, the
// choices as the dialog makes them, in turn with the tool's candidates.
void timeEmailFill(MailingUser& user, const QString& path, const char* what,
                   const ovra::EmailListChoices& choices, const QStringList& candidates) {
    ovra::Database& db = user.company();
    ToolRounds tool(candidates);
    QStringList addresses;
    const ovra::bench::InterleavedBest both = ovra::bench::interleavedBest(
        kRuns,
        [&] {
            QElapsedTimer timer;
            timer.start();
            addresses = ovra::selectEmailAddresses(db, choices);
            const double ms = timer.nsecsElapsed() / 1e6;
            tool.note(ms);
            return ms;
        },
        [&] { return tool.run(path); });
    compare(what, both.program, both.tool, addresses.size());
    tool.print(both.program);
    std::printf("    ");
    ovra::bench::sameRows(what, addresses, ovra::bench::sqliteToolRows(path, candidates.front()));
}

// A list by every order date beside the same choices over a date range that holds every order,
// and beside the tool's candidates for the first, in processor time of the whole process (the
// window thread's and the reader's) and of the tool's, the three taken in turn, the program's two
// in the other order every second round: the user's wait from the builder's OK to the list shown,
// then the builder's selection alone. The ranged list must be the same addresses in the same
// order, as must the tool's.
void timeEveryOrderDate(MailingUser& user, const QString& path, const char* what,
                        const std::pair<EmailListChoice, EmailListChoice>& built,
                        const std::pair<ovra::EmailListChoices, ovra::EmailListChoices>& selected,
                        const QStringList& candidates) {
    const auto toolCpu = [&] {
        double fastest = std::numeric_limits<double>::max();
        for (const QString& sql : candidates) {
            fastest = std::min(fastest, ovra::bench::sqliteToolRunCpuMilliseconds(path, sql));
        }
        return fastest;
    };
    // `run` makes the list by every order date (true) or by the range, and says its processor time.
    const auto inTurn = [&](const char* job, const std::function<double(bool, QStringList&)>& run) {
        double everyDate = std::numeric_limits<double>::max();
        double ranged = everyDate;
        double tool = everyDate;
        QStringList addresses;
        QStringList rangedAddresses;
        for (int round = 0; round < kRuns; ++round) {
            double everyDateMs = 0;
            double rangedMs = 0;
            if (round % 2 == 0) {
                everyDateMs = run(true, addresses);
                rangedMs = run(false, rangedAddresses);
            } else {
                rangedMs = run(false, rangedAddresses);
                everyDateMs = run(true, addresses);
            }
            const double toolMs = toolCpu();
            std::printf("      round %d: %.1f ms beside %.1f ms, the tool %.1f ms (load %s)\n",
                        round + 1, everyDateMs, rangedMs, toolMs,
                        qPrintable(ovra::bench::loadAverages()));
            everyDate = std::min(everyDate, everyDateMs);
            ranged = std::min(ranged, rangedMs);
            tool = std::min(tool, toolMs);
        }
        std::printf("  %s, %s, processor time: %.0f ms beside %.0f ms by the range: %.2fx; the "
                    "tool %.0f ms: %.2fx (%lld addresses, load %s)\n",
                    what, job, everyDate, ranged, everyDate / ranged, tool, everyDate / tool,
                    static_cast<long long>(addresses.size()),
                    qPrintable(ovra::bench::loadAverages()));
        std::printf("    ");
        ovra::bench::sameRows("every order date beside the range", addresses, rangedAddresses);
        std::printf("    ");
        ovra::bench::sameRows("every order date beside the tool", addresses,
                              ovra::bench::sqliteToolRows(path, candidates.front()));
    };
    inTurn("from the builder's OK to the list shown", [&](bool everyDate, QStringList& addresses) {
        user.buildEmailList(everyDate ? built.first : built.second);
        addresses = ovra::readEmailList(user.emailListPath()).addresses;
        return user.okToShownCpuMs();
    });
    inTurn("the selection alone", [&](bool everyDate, QStringList& addresses) {
        return ovra::bench::processCpuMilliseconds([&] {
            addresses = ovra::selectEmailAddresses(user.company(),
                                                   everyDate ? selected.first : selected.second);
        });
    });
}

// A list built again after a first build, in a function of its own, for an instruction count of
// the user's whole wait and of the selection within it: valgrind --tool=callgrind
// --toggle-collect='*buildCounted*' MailingBench --once lines (or dates).
[[gnu::noinline]] double buildCounted(MailingUser& user, const EmailListChoice& choice) {
    return user.buildEmailList(choice).second;
}

// SQL that is 1 for a stored date the program cannot read (not of its own form, a day that is not
// in its month included), in the engine's own functions: what the tool tests the dates with.
QString damagedDate(const QString& column) {
    return QStringLiteral("(%1 IS NOT NULL AND %1 <> '' AND (typeof(%1) <> 'text' OR %1 < '0001'"
                          " OR %1 IS NOT datetime(%1)))")
        .arg(column);
}

// What the tool runs before a selection by order dates, for the same refusal: every order's
// date, through the distinct values of their index, and the lines of the period's orders by their
// own dates where they differ from their order's (one equal to it is as sound as it). Neither
// prints a row unless a date is damaged.
QString damagedDatesOfPeriod(const QString& from, const QString& to) {
    return QStringLiteral(
               "WITH RECURSIVE Seen(Value) AS (SELECT min(OrderDate) FROM OrderHeader UNION ALL"
               " SELECT (SELECT min(OrderDate) FROM OrderHeader WHERE OrderDate > Seen.Value)"
               " FROM Seen WHERE Seen.Value IS NOT NULL) SELECT Value FROM Seen WHERE %1;\n"
               "SELECT d.OrderNumber, d.LineNumber, d.OrderDate FROM OrderHeader h JOIN"
               " OrderDetail d ON d.OrderNumber = h.OrderNumber WHERE h.OrderDate >= '%3' AND"
               " h.OrderDate < '%4' AND d.OrderDate IS NOT h.OrderDate AND %2;\n")
        .arg(damagedDate(QStringLiteral("Value")), damagedDate(QStringLiteral("d.OrderDate")), from,
             to);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ovra::bench::watchWindowThread();
    const ovra::bench::BenchmarkDataFolder folder;
    const QString path = folder.companyDatabasePath();
    const ovra::bench::BenchmarkCompany company =
        ovra::bench::keptBenchmarkCompany(path, ovra::bench::BenchmarkCompanyOptions{}.scaledBy(
                                                    ovra::bench::benchmarkScale(app.arguments())));
    auto db = ovra::Database::open(path);
    ovra::schema::createConnectionWorkTables(*db);
    const qint64 highest = qint64(ovra::highestDisplayCustomerNumber(*db));
    const qint64 firstLabel = db->scalar(QStringLiteral("SELECT DisplayCustomerNumber FROM "
                                                        "Customer WHERE CustomerNumber = ?"),
                                         {company.firstCustomerNumber})
                                  .toLongLong();
    // The styles the builder keeps ticked when the user unticks one product line: every other
    // line's, the sample business's included.
    QStringList stylesBesideLine;
    for (const ovra::Row& row :
         db->query(QStringLiteral("SELECT StyleNumber FROM Style WHERE LineNumber NOT IN (SELECT "
                                  "LineNumber FROM Line WHERE Description = ?)"),
                   {kLeftOutLine})) {
        stylesBesideLine << row.value(0).toString();
    }
    db.reset();

    MailingUser user(company);
    // The customers the builder's choices take as it opens: the whole range, active, agreeing to
    // e-mail.
    const QString chosenCustomers =
        QStringLiteral("c.Email <> '' AND c.DisplayCustomerNumber <> 0 AND c.DisplayCustomerNumber"
                       " BETWEEN 1 AND %1 AND c.Status %2 AND c.ContactByEmail <> 0")
            .arg(highest);
    const QString directSql = QStringLiteral("SELECT c.Email FROM Customer c WHERE ") +
                              chosenCustomers.arg(QStringLiteral("= 'A'")) +
                              QStringLiteral(" ORDER BY c.Email;");

    EmailListChoice lastYear;
    lastYear.allOrders = false;
    lastYear.start = company.lastDay.addYears(-1).addDays(1);
    lastYear.end = company.lastDay;
    // Every second of the company's generated styles; the sample business's styles are left out.
    lastYear.isStyleTicked = [&company](qint64 style) {
        const qint64 offset = style - company.firstStyleNumber;
        return offset >= 0 && offset < company.styleCount && offset % 2 == 0;
    };
    EmailListChoice lastYearAll = lastYear;
    lastYearAll.isStyleTicked = [](qint64) { return true; };
    QStringList styles;
    for (qint64 style = company.firstStyleNumber;
         style < company.firstStyleNumber + company.styleCount; style += 2) {
        styles << QString::number(style);
    }
    const QString from = ovra::storedDate(lastYear.start);
    const QString to = ovra::storedDate(lastYear.end.addDays(1));
    // Each buyer once, placed by the first order in which they bought one of the styles (or, by
    // order dates alone, anything): the year's orders through the header's date index, each kept
    // when one of its own lines (found through the lines' key) qualifies, the line by its date or,
    // where an older program saved it without one, its order's.
    const auto byOrderLines = [&](const QString& lineTest) {
        return QStringLiteral(
                   "SELECT c.Email FROM Customer c JOIN (SELECT h.CustomerNumber,"
                   " min(h.OrderNumber) AS FirstOrder FROM OrderHeader h WHERE h.OrderDate"
                   " >= '%2' AND h.OrderDate < '%3' AND EXISTS (SELECT 1 FROM OrderDetail d%1"
                   " AND %5 >= '%2' AND %5 < '%3') GROUP BY h.CustomerNumber) f ON"
                   " f.CustomerNumber = c.CustomerNumber WHERE %4 ORDER BY f.FirstOrder;")
            .arg(lineTest, from, to, chosenCustomers.arg(QStringLiteral("<> 'I'")),
                 QStringLiteral("(CASE WHEN d.OrderDate <> '' THEN d.OrderDate ELSE h.OrderDate"
                                " END)"));
    };
    const QString ofStyles = QStringLiteral("i.StyleNumber IN (%1)").arg(styles.join(','));
    const QString tested = damagedDatesOfPeriod(from, to);
    // The styles' items looked up in Item for each line, or first gathered in a table of their
    // own (a few hundred kilobytes, where Item is tens of megabytes).
    const QStringList orderLineSql{
        tested + byOrderLines(QStringLiteral(" JOIN Item i ON i.ItemNumber = d.ItemNumber WHERE"
                                             " d.OrderNumber = h.OrderNumber AND ") +
                              ofStyles),
        QStringLiteral("CREATE TEMP TABLE Chosen(ItemNumber INTEGER PRIMARY KEY);\n"
                       "INSERT INTO Chosen SELECT i.ItemNumber FROM Item i WHERE %1;\n")
                .arg(ofStyles) +
            tested +
            byOrderLines(QStringLiteral(" WHERE d.OrderNumber = h.OrderNumber AND d.ItemNumber IN"
                                        " Chosen"))};
    const QStringList orderDateSql{
        tested + byOrderLines(QStringLiteral(" WHERE d.OrderNumber = h.OrderNumber"))};

    const EmailListChoice directChoice;

    // Every order date with one product line left out, beside the same choices from 2000 to
    // today (every order of the company): the user's two ways to the same list.
    EmailListChoice everyDate;
    everyDate.untickedLine = kLeftOutLine;
    EmailListChoice sinceTwoThousand = everyDate;
    sinceTwoThousand.allOrders = false;
    sinceTwoThousand.start = QDate(2000, 1, 1);
    sinceTwoThousand.end = company.lastDay;
    sinceTwoThousand.isStyleTicked = [](qint64) { return true; };
    ovra::EmailListChoices everyDateChosen;
    everyDateChosen.fromCustomer = 1;
    everyDateChosen.toCustomer = double(highest);
    everyDateChosen.allProducts = false;
    for (const QString& style : stylesBesideLine) {
        everyDateChosen.chosenStyles << style.toLongLong();
    }
    ovra::EmailListChoices sinceTwoThousandChosen = everyDateChosen;
    sinceTwoThousandChosen.allOrderDates = false;
    sinceTwoThousandChosen.start = sinceTwoThousand.start;
    sinceTwoThousandChosen.end = sinceTwoThousand.end;
    // Each buyer once, placed by the first order holding a line of the styles, whatever the
    // orders' dates, the styles' items gathered in a table of their own first: in one pass over
    // the lines, each line's order looked up by its key (the faster here), or customer by
    // customer through the index of the orders' customers, each order's lines through their key.
    const QString besideLine =
        QStringLiteral("i.StyleNumber IN (%1)").arg(stylesBesideLine.join(','));
    const QString chosenItems =
        QStringLiteral("CREATE TEMP TABLE Chosen(ItemNumber INTEGER PRIMARY KEY);\n"
                       "INSERT INTO Chosen SELECT i.ItemNumber FROM Item i WHERE %1;\n")
            .arg(besideLine);
    const QString boughtCustomers = chosenCustomers.arg(QStringLiteral("<> 'I'"));
    const QStringList everyDateSql{
        chosenItems +
            QStringLiteral("SELECT c.Email FROM Customer c JOIN (SELECT h.CustomerNumber,"
                           " min(d.OrderNumber) AS FirstOrder FROM OrderDetail d NOT INDEXED JOIN"
                           " OrderHeader h ON h.OrderNumber = d.OrderNumber WHERE d.ItemNumber IN"
                           " Chosen GROUP BY h.CustomerNumber) f ON f.CustomerNumber ="
                           " c.CustomerNumber WHERE %1 ORDER BY f.FirstOrder;")
                .arg(boughtCustomers),
        chosenItems +
            QStringLiteral("SELECT Email FROM (SELECT c.Email, (SELECT min(h.OrderNumber) FROM"
                           " OrderHeader h WHERE h.CustomerNumber = c.CustomerNumber AND EXISTS"
                           " (SELECT 1 FROM OrderDetail d WHERE d.OrderNumber = h.OrderNumber AND"
                           " d.ItemNumber IN Chosen)) AS FirstOrder FROM Customer c WHERE %1)"
                           " WHERE FirstOrder IS NOT NULL ORDER BY FirstOrder;")
                .arg(boughtCustomers)};
    const auto timeEveryDate = [&] {
        std::printf("E-mail list builder, every order date with the %s line left out, beside the "
                    "same choices from 2000 to today and the SQL an engineer would write for the "
                    "same addresses, processor time, best of %d, in turn:\n",
                    qPrintable(kLeftOutLine), kRuns);
        timeEveryOrderDate(user, path, "every order date", {everyDate, sinceTwoThousand},
                           {everyDateChosen, sinceTwoThousandChosen}, everyDateSql);
        std::printf("sqlite3 script (every order date, the styles' %lld numbers left out):\n%s\n",
                    static_cast<long long>(stylesBesideLine.size()),
                    qPrintable(everyDateSql.join(QStringLiteral("\n-- or\n"))
                                   .replace(stylesBesideLine.join(','), QStringLiteral("..."))));
    };
    if (QApplication::arguments().contains(QStringLiteral("--every-date"))) {
        timeEveryDate();
        return 0;
    }

    const auto timeGaps = [&] {
        std::printf("E-mail list builder, the window thread's gaps from the click on its OK to "
                    "the list shown, the worst of %d builds each:\n",
                    kGapRounds);
        const std::pair<const char*, const EmailListChoice*> gapChoices[] = {
            {"direct selection", &directChoice},
            {"order lines, one year, half the styles", &lastYear},
            {"order dates, one year, every product", &lastYearAll}};
        for (const auto& [what, choice] : gapChoices) {
            ovra::bench::WindowGaps worst;
            for (int round = 0; round < kGapRounds; ++round) {
                worst.add(user.emailListGaps(*choice));
            }
            std::printf("  %-46s %s (load %s)\n", what, qPrintable(worst.text()),
                        qPrintable(ovra::bench::loadAverages()));
        }
        ovra::bench::WindowGaps clearing;
        for (int round = 0; round < kGapRounds; ++round) {
            clearing.add(user.clearLabelsGaps(firstLabel, highest));
        }
        std::printf("Labels window, Clear after Select of every customer: the window thread's gaps "
                    "from the click for %.0f ms (the list let go of and the heap handed back), the "
                    "worst of %d:\n  %s (load %s)\n",
                    kClearSettleMs, kGapRounds, qPrintable(clearing.text()),
                    qPrintable(ovra::bench::loadAverages()));
    };
    if (QApplication::arguments().contains(QStringLiteral("--gaps"))) {
        timeGaps();
        return 0;
    }
    if (const qsizetype onceAt = QApplication::arguments().indexOf(QStringLiteral("--once"));
        onceAt > 0) {
        const EmailListChoice& choice =
            QApplication::arguments().value(onceAt + 1) == QLatin1String("dates") ? lastYearAll
                                                                                  : lastYear;
        user.buildEmailList(choice);
        std::printf("%.1f ms\n", buildCounted(user, choice));
        return 0;
    }

    std::printf("E-mail list builder, from the click on its OK to the list file written and shown, "
                "best of %d, beside the SQL an engineer would write for the same addresses (by "
                "order dates, with the same refusal of a damaged date), in turn:\n",
                kRuns);
    timeEmailList(user, "direct selection", directChoice, path, {directSql});
    timeEmailList(user, "order lines, one year, half the styles", lastYear, path, orderLineSql);
    timeEmailList(user, "order dates, one year, every product", lastYearAll, path, orderDateSql);
    timeGaps();

    std::printf("The builder's selection alone, best of %d, in turn with the same SQL:\n", kRuns);
    ovra::EmailListChoices chosen;
    chosen.fromCustomer = 1;
    chosen.toCustomer = double(highest);
    chosen.allOrderDates = false;
    chosen.start = lastYear.start;
    chosen.end = lastYear.end;
    chosen.allProducts = false;
    for (const QString& style : styles) {
        chosen.chosenStyles << style.toLongLong();
    }
    timeEmailFill(user, path, "order lines, one year, half the styles", chosen, orderLineSql);
    chosen.allProducts = true;
    chosen.chosenStyles.clear();
    timeEmailFill(user, path, "order dates, one year, every product", chosen, orderDateSql);
    timeEveryDate();

    const qint64 lastLabel = firstLabel + kLabelCount - 1;
    std::printf("Labels of customers %lld to %lld, from the click on Select to the label sheet "
                "written and its first sheet previewed, and to the PDF file written, best of %d, "
                "beside the SQL an engineer would write for the same addresses:\n",
                static_cast<long long>(firstLabel), static_cast<long long>(lastLabel), kRuns);
    QTemporaryDir pdfFolder;
    const QString pdfPath = pdfFolder.filePath(QStringLiteral("Mailing Labels.pdf"));
    const QString rangeSql =
        QStringLiteral("SELECT c.CompanyName, c.FirstName, c.LastName, c.Address1, c.Address2,"
                       " c.City, c.State, c.Zip, c.CountryNumber, n.Description FROM Customer c"
                       " LEFT JOIN Country n ON n.CountryNumber = c.CountryNumber WHERE"
                       " c.DisplayCustomerNumber BETWEEN %1 AND %2 AND c.DisplayCustomerNumber"
                       " <> 0 ORDER BY c.DisplayCustomerNumber, c.CustomerNumber;")
            .arg(firstLabel)
            .arg(lastLabel);
    double bestSheet = std::numeric_limits<double>::max();
    double toolMs = std::numeric_limits<double>::max();
    double bestPdf = std::numeric_limits<double>::max();
    double bestSelect = 0;
    double bestPreview = 0;
    double bestExport = 0;
    for (int run = 0; run < kRuns; ++run) {
        const auto [selectMs, previewMs] = user.previewLabels(firstLabel, lastLabel);
        const double exportMs = user.exportPdf(pdfPath);
        if (selectMs + previewMs < bestSheet) {
            bestSheet = selectMs + previewMs;
            bestSelect = selectMs;
            bestPreview = previewMs;
        }
        if (selectMs + previewMs + exportMs < bestPdf) {
            bestPdf = selectMs + previewMs + exportMs;
            bestExport = exportMs;
        }
        toolMs = std::min(toolMs, ovra::bench::sqliteToolRunMilliseconds(path, rangeSql));
    }
    const ovra::LabelList& labels = user.labelList();
    const int sheets = user.preview()->viewer()->pageCount();
    compare("labels: Select to the sheet written, previewed", bestSheet, toolMs,
            labels.labelCount());
    std::printf("    (Select %.0f ms, Print Preview %.0f ms, %d sheets)\n", bestSelect, bestPreview,
                sheets);
    compare("labels: Select to the PDF file written", bestPdf, toolMs, labels.labelCount());
    std::printf("    (Export PDF %.0f ms of it: %d sheets, %.0f sheets/s, %lld bytes)\n",
                bestExport, sheets, sheets / (bestExport / 1000),
                static_cast<long long>(QFileInfo(pdfPath).size()));
    QStringList listed;
    for (const ovra::LabelEntry& entry : labels.entries()) {
        listed << entry.text;
    }
    std::printf("    ");
    const bool same = ovra::bench::sameRows(
        "labels (their lines)", listed,
        labelTexts(ovra::bench::sqliteToolRows(path, rangeSql), user.homeCountry()));
    std::printf("sqlite3 script (order lines):\n%s\nsqlite3 script (order dates):\n%s\n",
                qPrintable(orderLineSql.join(QStringLiteral("\n-- or\n"))),
                qPrintable(orderDateSql.join(QStringLiteral("\n-- or\n"))));
    std::printf("(load %s)\n", qPrintable(ovra::bench::loadAverages()));
    return same && QFileInfo(pdfPath).size() > 0 ? 0 : 1;
}
