# Warehouse 1.4 - configuration template (demo)
[template]
name = Warehouse
version = 1.4.2
stock_valuation = FIFO
locations = 3
