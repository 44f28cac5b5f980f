-- ibpsList rows of the BEPS payments and batch services message types.
-- One row per type the windows compose, the receipts answer with or the stores keep. 大小额类型 1 gives a
-- message the large-value work date (大额工作日), any other value the bulk one;
-- 回执code is the receipt shown beside a stored message; 执行权限 1 lists a
-- type among received messages, 2 among received and sent ones; 小额循环字段
-- names the element a batch message repeats once per pending entry.
insert into ibpsList (ibpstype, 报文类型号, ibpsname, 大小额类型, 回执code, 执行权限, 小额循环字段) values
  ('121', 'beps.121.001.01', '客户发起普通贷记业务报文', 2, '900', 1, 'CstmrCdtTrfInf'),
  ('122', 'beps.122.001.01', '金融机构发起普通贷记业务报文', 2, '900', 1, 'FinCdtTrfInf'),
  ('123', 'beps.123.001.01', '实时贷记业务报文', 2, '124', 1, null),
  ('124', 'beps.124.001.01', '实时贷记回执业务报文', 2, '990', 2, null),
  ('125', 'beps.125.001.01', '定期贷记业务报文', 2, '900', 1, 'CdtTrfTxInf'),
  ('127', 'beps.127.001.01', '普通借记业务报文', 2, '128', 1, 'CstmrDrctDbtInf'),
  ('128', 'beps.128.001.01', '普通借记业务回执报文', 2, '900', 2, 'TxInfAndSts'),
  ('130', 'beps.130.001.01', 'CIS通用回执业务报文', 2, '900', 1, 'CdtTrfTxInf'),
  ('131', 'beps.131.001.01', '实时借记业务报文', 2, '132', 1, null),
  ('132', 'beps.132.001.01', '实时借记业务回执报文', 2, '990', 2, null),
  ('133', 'beps.133.001.01', '定期借记业务报文', 2, '134', 1, 'DrctDbtTxInf'),
  ('134', 'beps.134.001.01', '定期借记业务回执报文', 2, '900', 2, 'TxInfAndSts'),
  ('392', 'beps.392.001.01', '批量客户签约协议管理报文', 2, '393', 1, null),
  ('393', 'beps.393.001.01', '批量客户签约协议管理应答报文', 0, '', 1, null),
  ('394', 'beps.394.001.01', '批量客户账户信息查询报文', 2, '395', 1, null),
  ('395', 'beps.395.001.01', '批量客户账户查询应答报文', 0, '', 1, null),
  ('396', 'beps.396.001.01', '主动缴款查询报文', 2, '397', 1, null),
  ('397', 'beps.397.001.01', '主动缴款查询应答报文', 0, '', 1, null),
  ('398', 'beps.398.001.01', '主动缴款通知报文', 2, '399', 1, null),
  ('399', 'beps.399.001.01', '主动缴款通知应答报文', 0, '', 1, null);
