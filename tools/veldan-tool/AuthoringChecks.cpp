/*
 * Supplies the two checks that an authoring folder is put through, one for item documents and one
 * for skin files. Both run the item models and the skin reader themselves instead of restating
 * their rules. Each returns its findings as a list of sentences, empty when there is nothing to
 * report, and turns an exception from loading, reading or storing an answer into such a sentence,
 * so one bad file does not stop the rest from being checked.
 */
#include "AuthoringChecks.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include "base/Errors.h"
#include "items/ItemModelFactory.h"
#include "skin/SkinFileReader.h"

namespace veldan::tool {

namespace {

QStringList CheckItemDocument(int itemType, const QByteArray& document, const QString& mediaFolder) {
    const std::unique_ptr<ItemModel> model = CreateItemModel(itemType);
    if (!model) {
        // Separates a type number that is known but has no model from one that is not a type at
        // all: 2, 9, 0 and 23 are reported as not existing, any other number from 1 to 22 as not
        // built.
        const bool exists = itemType >= 1 && itemType <= 22 && itemType != 2 && itemType != 9;
        return {exists ? QStringLiteral("type %1 is not built").arg(itemType)
                       : QStringLiteral("type %1 does not exist").arg(itemType)};
    }
    // The place is set first, so the model already has it while the document loads.
    model->SetPlace(mediaFolder + '/');
    try {
        model->Load(document);
    } catch (const std::exception& e) {
        // Nothing further can be asked of a model that failed to load, so this is the only problem
        // returned.
        return {QStringLiteral("does not load as an item of type %1: %2").arg(itemType).arg(QString::fromUtf8(e.what()))};
    }
    if (!model->HasDocument()) return {QStringLiteral("too short to be an item document")};
    QStringList problems = model->AuthoringProblems();
    // What the client does when the candidate leaves the item: a document that fails here would
    // lose the candidate's answer.
    try {
        // Only whether this throws matters here. A failure is added to the authoring problems
        // already found, so the author sees both at once.
        model->SaveAnswer();
    } catch (const std::exception& e) {
        problems.append(QStringLiteral("an answer to it cannot be stored: %1").arg(QString::fromUtf8(e.what())));
    }
    return problems;
}

QStringList CheckSkinFile(const QString& skinFile, const QString& skinsFolder) {
    SkinDefinition skin;
    try {
        skin = ReadSkinFile(skinFile);
    } catch (const std::exception& e) {
        return {QStringLiteral("does not read: %1").arg(QString::fromUtf8(e.what()))};
    }
    if (skin.fromResource) return {};  // pictures built into the client
    QStringList problems;
    QSet<QString> seen;
    // The closing slash keeps a sibling folder from passing as a match: a path in SKINS2/ does not
    // start with SKINS/.
    const QString inside = QDir(skinsFolder).absolutePath() + '/';
    const std::pair<const char*, QString> pictures[] = {{"MaskBitmap", skin.maskPicture},
                                                        {"MouseUpBitmap", skin.normalPicture},
                                                        {"MouseDownBitmap", skin.pressedPicture},
                                                        {"MouseOnBitmap", skin.hoverPicture}};
    for (const auto& [key, picture] : pictures) {
        // Several keys may name the same picture; it is looked up once and reported under the
        // first key that names it.
        if (seen.contains(picture)) continue;
        seen.insert(picture);
        const QString found = LocateSkinFile(picture);
        // A picture that is found may still lie outside the skins folder, so a present file goes
        // on to the location test.
        if (found.isEmpty())
            problems.append(QStringLiteral("%1 names the picture %2, which is missing").arg(key, picture));
        else if (!QFileInfo(found).absoluteFilePath().startsWith(inside))
            problems.append(QStringLiteral("%1 names the picture %2, which is outside SKINS/ and so not part of the "
                                           "installation")
                                .arg(key, picture));
    }
    return problems;
}

}  // namespace

AuthoringChecks ClientAuthoringChecks() { return {CheckItemDocument, CheckSkinFile}; }

}  // namespace veldan::tool
