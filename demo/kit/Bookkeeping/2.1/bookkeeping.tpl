# Bookkeeping 2.1 - configuration template (demo)
[template]
name = Bookkeeping
version = 2.1.0
chart_of_accounts = standard
currency = EUR
periods = monthly
