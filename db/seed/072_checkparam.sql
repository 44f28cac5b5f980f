-- Reconciliation parameters: where a value the reconciliation replies read
-- sits in a stored message, as the 顺序 of the ibpsDetail row (and so the
-- orderno of the rcvdetail/snddetail row) that holds it. A parameter a type
-- has no row for falls back to the first ibpsDetail row whose tag is the
-- parameter's fallback tag (MsgId, Prtry, NbOfTxs, InstgDrctPty, ...), so
-- rows are needed only where that would miss or pick the wrong element.
insert into checkparam (ibpstype, 对账参数, 顺序) values
  -- large-value payments: business type (CtgyPurp/Prtry) and amount
  ('111', 'Prtry', 17),          -- PmtTpInf/CtgyPurp/Prtry 业务类型编码
  ('111', 'Amount', 20),         -- IntrBkSttlmAmt
  ('112', 'Prtry', 17),          -- PmtTpInf/CtgyPurp/Prtry 业务类型编码
  ('112', 'Amount', 23),         -- IntrBkSttlmAmt
  ('633', 'TxTp', 32),           -- MulNetSttlmNtfctnInf/TxTp 业务分类
  ('633', 'Amount', 37),         -- BookgList/Amt
  ('633', 'Amt', 37),            -- BookgList/Amt
  ('633', 'InstgPty', 7),        -- GrpHdr/InstgPty/InstgPty
  -- bulk payments: the message's total amount
  ('121', 'Amount', 12),         -- PKGGrpHdr/CtrlSum
  ('122', 'Amount', 12),         -- PKGGrpHdr/CtrlSum
  ('123', 'Amount', 20),         -- IntrBkSttlmAmt
  ('124', 'IntrBkSttlmAmt', 34),
  ('125', 'Amount', 6),          -- GrpHdr/CtrlSum
  ('125', 'MmbId', 13),          -- InstgAgt MmbId 发起直接参与机构
  ('127', 'Amount', 12),         -- PKGGrpHdr/CtrlSum
  ('128', 'IntrBkSttlmAmt', 36),
  ('128', 'MmbId', 8),           -- InstgAgt MmbId 发起直接参与机构
  ('128', 'OrgnlNbOfTxs', 23),
  ('128', 'OrgnlCtrlSum', 24),
  ('130', 'IntrBkSttlmAmt', 35),
  ('130', 'CtrlSum', 6),
  ('130', 'MmbId', 13),          -- InstgAgt MmbId 发起直接参与机构
  ('131', 'Amount', 12),         -- PKGGrpHdr/CtrlSum
  ('132', 'IntrBkSttlmAmt', 34),
  ('132', 'MmbId', 8),           -- InstgAgt MmbId 发起直接参与机构
  ('133', 'Amount', 6),          -- GrpHdr/CtrlSum
  ('133', 'MmbId', 13),          -- InstgAgt MmbId 发起直接参与机构
  ('134', 'IntrBkSttlmAmt', 36),
  ('134', 'MmbId', 8),           -- InstgAgt MmbId 发起直接参与机构
  ('134', 'OrgnlNbOfTxs', 23),
  ('134', 'OrgnlCtrlSum', 24),
  -- bulk batch payments 380-387: the amount of the message (summary and
  -- detail checks) and, for the receipts 381 and 383, the original count and
  -- total the detail check reports
  ('380', 'Amt', 47),            -- TtlAmt 总金额
  ('381', 'Amt', 36),            -- RcvgTtlAmt 成功付款总金额
  ('381', 'OrgnlTtlNb', 23),     -- OrgnlTtlNb 原总笔数
  ('381', 'OrgnlTtlAmt', 22),    -- OrgnlTtlAmt 原总金额
  ('382', 'Amt', 51),            -- TtlAmt 总金额
  ('383', 'Amt', 34),            -- SndgTtlAmt 成功收款总金额
  ('383', 'OrgnlTtlNb', 21),     -- OrgnlTtlNb 原总笔数
  ('383', 'OrgnlTtlAmt', 20),    -- OrgnlTtlAmt 原总金额
  ('384', 'Amt', 59),            -- Amt 金额
  ('385', 'Amt', 69),            -- Amt 金额
  ('386', 'Amt', 60),            -- Amt 金额
  ('387', 'Amt', 69),            -- Amt 金额
  -- information messages: the field that marks a counted message
  ('314', 'Prtry', 17),          -- BizQryInf/QryTp 查询类型
  ('315', 'Prtry', 22);          -- BizRspnInf/QryTp 查询类型
