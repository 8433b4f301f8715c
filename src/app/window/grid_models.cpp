/*
 * Adapts the runs' data to Qt's table views without copying it. DetachableModel wraps every attach
 * and detach in a model reset, so a view drops what it knew, and on attach it lets the subclass
 * re-read its shape. QueryRowsModel maps its fixed column names to positions in the query's result
 * on each attach, then reads cells through those positions. MemTableModel reads cells by row and
 * field index directly. Detached, both report no rows and no cell text but keep their columns and
 * headers.
 */
#include "app/window/grid_models.h"

namespace quorb {

void DetachableModel::SetAttached(bool attached) {
  // The flag changes and the shape is re-read between the begin and end of the reset, so views see
  // counts and cells from one consistent state.
  beginResetModel();
  attached_ = attached;
  if (attached_) ReadShape();
  endResetModel();
}

QueryRowsModel::QueryRowsModel(const Query& query, std::vector<std::string> columns)
    : query_(query), columns_(std::move(columns)) {
  // attached_ starts true, so the shape has to be read here for the first paint.
  ReadShape();
}

void QueryRowsModel::ReadShape() {
  sources_.clear();
  for (const std::string& column : columns_) {
    // A name the result lacks is stored as an empty position, and data() then shows an empty cell
    // for it.
    sources_.push_back(query_.Result().FindColumn(column));
  }
}

int QueryRowsModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() || !Attached()) return 0;
  return static_cast<int>(query_.Result().Count());
}

int QueryRowsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant QueryRowsModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !Attached()) return {};
  const auto& source = sources_.at(static_cast<std::size_t>(index.column()));
  if (!source) return QString();
  return QString::fromStdString(query_.Result().At(static_cast<std::size_t>(index.row()), *source));
}

QVariant QueryRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  // Row headers count from 1: row 0 shows 1.
  if (orientation == Qt::Vertical) return section + 1;
  return QString::fromStdString(columns_.at(static_cast<std::size_t>(section)));
}

int MemTableModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() || !Attached()) return 0;
  return static_cast<int>(table_.RowCount());
}

int MemTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(table_.Fields().size());
}

QVariant MemTableModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !Attached()) return {};
  return QString::fromStdString(
      table_.Text(static_cast<std::size_t>(index.row()), static_cast<std::size_t>(index.column())));
}

QVariant MemTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return section + 1;
  return QString::fromStdString(table_.Fields().at(static_cast<std::size_t>(section)).name);
}

std::vector<std::string> ItemGridColumns() {
  std::vector<std::string> columns = {"ITEM_SID",
                                      "STYLE_SID",
                                      "SBS_NO",
                                      "SHORT_DESCRIPTION",
                                      "LONG_DESCRIPTION",
                                      "PRODUCT_NAME",
                                      "SENDTOWEB",
                                      "MANUFACTURER",
                                      "DROP_SHIP",
                                      "WEB_SKU",
                                      "COST",
                                      "DCS_CODE",
                                      "PRICE",
                                      "MSRP",
                                      "SHIPWEIGHT",
                                      "QTY",
                                      "ATTR_SET_NAME",
                                      "TAGS"};
  // The 18 fixed names are followed by CUSTOM1NAME to CUSTOM4NAME, CUSTOM5DATA to CUSTOM8DATA and
  // CUSTOM1MAXCHARS to CUSTOM4MAXCHARS, 30 columns in all.
  for (int i = 1; i <= 4; ++i) columns.push_back("CUSTOM" + std::to_string(i) + "NAME");
  for (int i = 5; i <= 8; ++i) columns.push_back("CUSTOM" + std::to_string(i) + "DATA");
  for (int i = 1; i <= 4; ++i) columns.push_back("CUSTOM" + std::to_string(i) + "MAXCHARS");
  return columns;
}

}  // namespace quorb
