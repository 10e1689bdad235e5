/*
 * Appends menu items for lists found inside archives to a model that already holds the directory's
 * own items, then brings the separator and the last entry's caption into line with the result.
 */
#include "shell/archive_menu_items.h"

namespace tavo {

void appendArchivedListItems(ListMenuModel& model, const std::vector<ArchivedListChoice>& choices)
{
    for (const ArchivedListChoice& choice : choices) {
        if (model.items.size() >= std::size_t(kMaxListMenuItems))
            break;
        ListMenuItem item;
        // Numbering goes on from the items already present, so names stay distinct.
        item.name = "ListListFile" + std::to_string(model.items.size());
        if (choice.parts.empty()) {
            item.caption = listMenuCaption(choice.name);
        } else {
            // Drops the dot and part letter: "INTERRUP.A" with parts "A-R" gives "Interrup (parts
            // A-R)".
            const std::string stem = choice.name.substr(0, choice.name.size() - 2);
            item.caption = listMenuCaption(stem) + (choice.parts.size() == 1 ? " (part " : " (parts ") + choice.parts + ")";
        }
        item.caption += " in " + choice.archives;
        item.hint = "Open " + item.caption;
        item.path = choice.path;
        model.items.push_back(std::move(item));
    }
    model.separatorVisible = !model.items.empty();
    if (!model.items.empty())
        model.otherCaption = "&Other...";
}

} // namespace tavo
