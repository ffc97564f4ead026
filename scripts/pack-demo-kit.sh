#!/usr/bin/env bash
# Packs the bundled demo kit (demo/kit) with descriptions in five languages.
# Usage: scripts/pack-demo-kit.sh KITTOOL OUTPUT_KIT
set -euo pipefail
kittool=$1
out=$2
src="$(cd "$(dirname "$0")/.." && pwd)/demo/kit"
"$kittool" pack "$src" -o "$out" \
  --describe en "Demo Templates" "Example Software Ltd" 'docs\description.htm' \
  --describe de "Demo-Vorlagen" "Example Software GmbH" 'docs\description_de.htm' \
  --describe ru "Демонстрационные шаблоны" "ООО «Пример»" 'docs\description_ru.htm' \
  --describe zh "演示模板" "示例软件公司" "" \
  --describe fr "Modèles de démonstration" "Example Software SARL" ""
