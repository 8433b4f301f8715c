// The window's grids as table models over the data the runs hold: the rows of a query and
// the in-memory tables. Nothing is copied; a grid reads the cells as it paints them. While a
// run changes the data (a query prepared anew, a file loaded into a table) the grid is
// detached and shows no rows, so a repaint in between never reads rows that are going away.
#pragma once

#include <QAbstractTableModel>
#include <optional>
#include <string>
#include <vector>

#include "backoffice/query.h"
#include "tables/mem_table.h"

namespace quorb {

// Shared by both grids: attach and detach.
class DetachableModel : public QAbstractTableModel {
 public:
  // Shows the data again (reading it afresh) or no rows at all.
  void SetAttached(bool attached);
  bool Attached() const { return attached_; }

 protected:
  // Called inside a reset, while attached: read the shape of the data.
  virtual void ReadShape() {}

 private:
  bool attached_ = true;
};

// The rows of a query in a fixed list of columns, named as the grid's headers; a column the
// rows do not have shows empty cells.
class QueryRowsModel final : public DetachableModel {
 public:
  QueryRowsModel(const Query& query, std::vector<std::string> columns);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  void ReadShape() override;

  const Query& query_;
  std::vector<std::string> columns_;
  std::vector<std::optional<std::size_t>> sources_;  // each column's place in the rows
};

// Every field of an in-memory table, in field order.
class MemTableModel final : public DetachableModel {
 public:
  explicit MemTableModel(const MemTable& table) : table_(table) {}

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  const MemTable& table_;
};

// The columns of the item page's grid.
std::vector<std::string> ItemGridColumns();

}  // namespace quorb
