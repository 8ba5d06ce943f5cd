#pragma once
// Settings of the current user. A registry key path such as "SOFTWARE\Maker\Product\Section"
// becomes the organisation "Maker", the application "Product" and the group "Section".
#include <string>

namespace plat {

class UserSettings {
  public:
    explicit UserSettings(const std::string& registryKey);
    // Whether the key holds any value: a key without values is not kept.
    bool exists() const;
    bool contains(const std::string& name) const;
    int readInt(const std::string& name, int defaultValue) const;
    std::string readString(const std::string& name, const std::string& defaultValue) const;
    void writeInt(const std::string& name, int value);
    void writeString(const std::string& name, const std::string& value);

  private:
    std::string organisation_, application_, group_;
};

}  // namespace plat
