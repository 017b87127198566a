#include "GameChoice.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace cq::store {

const Game& RememberedGame(const QString& dataDir)
{
    QFile file(QDir(dataDir).filePath(GameChoiceFile));
    if (!file.open(QIODevice::ReadOnly))
        return SsqGame();
    // A few bytes are all it ever holds; anything longer is not ours.
    const QByteArray key = file.read(16).trimmed();
    const Game* game = GameByKey(std::string_view(key.constData(), static_cast<std::size_t>(key.size())));
    return game ? *game : SsqGame();
}

bool RememberGame(const QString& dataDir, const Game& game)
{
    // Written whole or not at all: a torn file would name no game.
    QSaveFile file(QDir(dataDir).filePath(GameChoiceFile));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray line = QByteArray(game.key.data(), static_cast<qsizetype>(game.key.size())) + '\n';
    return file.write(line) == line.size() && file.commit();
}

} // namespace cq::store
