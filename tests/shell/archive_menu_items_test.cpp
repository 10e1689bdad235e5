// The List menu's items for the lists of the list directory's archives.

#include "shell/archive_menu_items.h"

#include <QTest>

using tavo::ArchivedListChoice;
using tavo::ListMenuModel;

namespace {

// Puts each menu item into one line, "name|caption|hint|path", so that a whole menu is compared at
// once and a failure shows the first item that differs.
QStringList describe(const ListMenuModel& model)
{
    QStringList out;
    for (const auto& item : model.items)
        out << QString::fromStdString(item.name + "|" + item.caption + "|" + item.hint + "|" + item.path);
    return out;
}

} // namespace

class ArchiveMenuItemsTest : public QObject {
    Q_OBJECT

private slots:
    // The archives' items come after the folder's own and continue their numbering, here from
    // ListListFile1. The third field of a choice becomes the note on parts: "A-R" gives "(parts
    // A-R)", "A" gives "(part A)" and an empty one gives nothing. With a note the name loses its
    // extension, without one it keeps it.
    void followTheFoldersOwnLists()
    {
        ListMenuModel model = tavo::BuildListMenu({ "CMOS.LST" }, "/lists/", "", false);
        tavo::appendArchivedListItems(model,
            { { "/lists/INTER61A.ZIP/INTERRUP.A", "INTERRUP.A", "A-R", "INTER61A-D.ZIP" },
                { "/lists/INTER61C.ZIP/PORTS.A", "PORTS.A", "A", "INTER61A-D.ZIP" },
                { "/lists/INTER61B.ZIP/MEMORY.LST", "MEMORY.LST", "", "INTER61A-D.ZIP" } });
        // clang-format off
        QCOMPARE(describe(model), (QStringList {
                                      "ListListFile0|Cmos.lst|Open Cmos.lst|/lists/CMOS.LST",
                                      "ListListFile1|Interrup (parts A-R) in INTER61A-D.ZIP|Open Interrup (parts A-R) in "
                                      "INTER61A-D.ZIP|/lists/INTER61A.ZIP/INTERRUP.A",
                                      "ListListFile2|Ports (part A) in INTER61A-D.ZIP|Open Ports (part A) in "
                                      "INTER61A-D.ZIP|/lists/INTER61C.ZIP/PORTS.A",
                                      "ListListFile3|Memory.lst in INTER61A-D.ZIP|Open Memory.lst in "
                                      "INTER61A-D.ZIP|/lists/INTER61B.ZIP/MEMORY.LST",
                                  }));
        // clang-format on
        QVERIFY(!model.items[1].isDefault && model.items[1].shortcut.empty());
    }

    // An empty menu offers "&Open..." alone. As soon as an archive's list is added, the separator
    // shows and the caption becomes "&Other...", since there is now something to choose besides.
    void makeAnEmptyMenuOne()
    {
        ListMenuModel model = tavo::BuildListMenu({}, "/lists/", "", false);
        QCOMPARE(QString::fromStdString(model.otherCaption), QString("&Open..."));
        tavo::appendArchivedListItems(model, { { "/lists/L.ZIP/A.LST", "A.LST", "", "L.ZIP" } });
        QVERIFY(model.separatorVisible);
        QCOMPARE(QString::fromStdString(model.otherCaption), QString("&Other..."));
    }

    // The menu holds 20 items. The folder's 18 leave room for two, so A.LST and B.LST are added
    // and C.LST is dropped without an error.
    void stopWhereTheMenuIsFull()
    {
        std::vector<std::string> names;
        for (int i = 0; i < 18; ++i)
            names.push_back("LIST" + std::to_string(i) + ".LST");
        ListMenuModel model = tavo::BuildListMenu(names, "/lists/", "", false);
        tavo::appendArchivedListItems(model,
            { { "/l/L.ZIP/A.LST", "A.LST", "", "L.ZIP" }, { "/l/L.ZIP/B.LST", "B.LST", "", "L.ZIP" },
                { "/l/L.ZIP/C.LST", "C.LST", "", "L.ZIP" } });
        QCOMPARE(int(model.items.size()), 20);
        // The last item shows that the first choices are kept in their order when room runs out.
        QCOMPARE(QString::fromStdString(model.items.back().caption), QString("B.lst in L.ZIP"));
    }
};

QTEST_APPLESS_MAIN(ArchiveMenuItemsTest)
#include "archive_menu_items_test.moc"
