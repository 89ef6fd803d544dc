#pragma once

#include <QString>

#include <initializer_list>
#include <utility>

// Writes one template element line: indentation, the tag, the attributes in the order given
// (values already fit for an attribute), "/>" and a line feed. Also used for open tags.
namespace TemplateWriter {
using Attribute = std::pair<const char*, QString>;

QString element(const char* indent, const char* tag, std::initializer_list<Attribute> attributes,
                bool close = true);

// The maker's logo as an image field of a title band (left 10, 192 x 34).
QString logoField(const QString& name, int top, bool ignoreAspectRatio, const QString& fontColor,
                  const QString& fontSize);

// The maker's addresses that the title bands print.
QString webSiteAddress();
QString serviceSiteAddress();
} // namespace TemplateWriter
