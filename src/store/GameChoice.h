#pragma once
#include "core/Game.h"

#include <QString>

namespace cq::store {

// The file in the data folder that remembers which game the desktop program
// had open last, so that the next start opens it again. It belongs to the
// folder, not to either game's store.
inline const QString GameChoiceFile = QStringLiteral("chengqiong.game");

// The game the folder's program had open last; 双色球 when none was
// remembered or the file names no game.
const Game& RememberedGame(const QString& dataDir);
// Remembers the game for the next start. False when the file could not be
// written (the choice is then only lost for the next start).
bool RememberGame(const QString& dataDir, const Game& game);

} // namespace cq::store
