// Choosing the store by the form of its location.
#include "scoresite/ScoreStore.h"

#include "scoresite/DatabaseLocation.h"
#include "scoresite/PostgresScoreStore.h"
#include "scoresite/SqliteScoreStore.h"

std::unique_ptr<ScoreStore> ScoreStore::Open(const std::string& location, std::string& error) {
  if (IsPostgresUrl(location)) return PostgresScoreStore::Open(location, error);
  return SqliteScoreStore::Open(location, error);
}
