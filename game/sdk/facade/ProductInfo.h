#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum class ProductInfoType : std::int32_t { InApp = 1, Subscribe = 2 };

// One store product as a channel reports it; prices are display texts.
struct ProductInfo {
    std::string id;
    std::string name;
    std::string desc;
    std::string price;
    std::string originalPrice;
    std::vector<std::string> offerTags;
    std::string priceCurrencyCode;
    std::int32_t type = 0;

    ProductInfoType GetProductInfoType() const { return static_cast<ProductInfoType>(type); }
};

// The answer to a product request: whether the store answered, and its products.
using RequestProductInfoResult = std::function<void(bool success, const std::vector<ProductInfo>& infos)>;
