// The fixed paths of the web server: files of the file drop (under ClientDir) and the
// store's server scripts (under HTTPDir). Two files and one script have paths chosen by
// this program: the registry gifts upload, its import script and the registry customers
// download; the store's scripts must use the same.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace quorb::remote {

// Files of the file drop.
inline constexpr std::string_view kItemsFile = "/var/import/Items.csv";
inline constexpr std::string_view kImagesFile = "/media/import/images.tar";
inline constexpr std::string_view kPriceLevelFile = "/var/import/import_price_level.csv";
inline constexpr std::string_view kWholesaleCustomersFile = "/var/import/wholesale_customers.csv";
inline constexpr std::string_view kCustomerHistoryFile = "/var/import/customer_history.csv";
inline constexpr std::string_view kOrdersFile = "/magmi/tarnwick/export/orders/orders.csv";
inline constexpr std::string_view kOrderUpdateFile = "/var/import/orders/orderupdate.csv";
inline constexpr std::string_view kCustomersFile = "/magmi/tarnwick/export/customers/customers.csv";
inline constexpr std::string_view kRegistryCustomersFile = "/var/import/registry_customers.csv";
inline constexpr std::string_view kRegistryGiftsFile = "/var/import/registry_gifts.csv";
inline constexpr std::string_view kRegistryGiftsInFile =
    "/var/export/registry_gifts_to_proretail.csv";
inline constexpr std::string_view kRegistryCustomersInFile =
    "/var/export/registry_customers_to_proretail.csv";

// Every file this program uploads. An upload travels under the target's name with this
// ending and is renamed into place once whole.
inline constexpr std::array<std::string_view, 8> kUploadFiles = {
    kItemsFile,           kImagesFile,      kPriceLevelFile,        kWholesaleCustomersFile,
    kCustomerHistoryFile, kOrderUpdateFile, kRegistryCustomersFile, kRegistryGiftsFile};
inline constexpr std::string_view kPartialUploadEnding = ".quorbsynch-part";

// Server scripts.
inline constexpr std::string_view kProductImportScript =
    "/magmi/tarnwick/import/products/import.php";
inline constexpr std::string_view kOrderExportScript =
    "/magmi/tarnwick/export/orders/order_list.php";
inline constexpr std::string_view kOrderUpdateScript =
    "/magmi/tarnwick/import/orders/updateorders.php";
inline constexpr std::string_view kCustomerExportScript =
    "/magmi/tarnwick/export/customers/customers.php";
inline constexpr std::string_view kRegistryCustomerImportScript =
    "/magmi/tarnwick/import/giftregistry/customers.php";
inline constexpr std::string_view kRegistryGiftImportScript =
    "/magmi/tarnwick/import/giftregistry/gifts.php";
inline constexpr std::string_view kRegistryGiftExportScript =
    "/magmi/tarnwick/export/giftregistry/gifts.php";
inline constexpr std::string_view kRegistryCustomerExportScript =
    "/magmi/tarnwick/export/giftregistry/customers.php";

// The product import script with its access word, e.g. "...import.php?hash=word".
inline std::string ProductImportCall(std::string_view access_word) {
  return std::string(kProductImportScript) + "?hash=" + std::string(access_word);
}
// The order export script with the API key, e.g. "...order_list.php?APIKey=key".
inline std::string OrderExportCall(std::string_view api_key) {
  return std::string(kOrderExportScript) + "?APIKey=" + std::string(api_key);
}

}  // namespace quorb::remote
